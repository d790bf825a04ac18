// The table of built-ins: name, result kind, parameters and what a call does, in the order in
// which they are registered.
#include "setup/builtins.h"

#include "components/xml.h"
#include "platform/clock.h"
#include "platform/random.h"
#include "platform/text.h"
#include "platform/wait.h"
#include "setup/boxes.h"
#include "setup/installactions.h"
#include "setup/installpath.h"
#include "setup/scriptdialogs.h"
#include "setup/shellexecute.h"
#include "setup/valuebuiltins.h"
#include "setup/vkordnerdialog.h"

#include <algorithm>
#include <cstdint>

namespace vk::setup {

using namespace script;

namespace {

// The arguments of one call, read by their parameter names.
struct Args {
    // The interpreter of the running script. Every read goes through it, with list and a parameter
    // name.
    TCInterpreterEx& interpreter;
    // The argument variables of this one call, under the names declared in the built-in's params
    // text.
    TCVariable* list;

    // Copies the named argument into a new string through GetString.
    std::string text(const char* name) const
    {
        std::string s;
        interpreter.GetString(list, name, s);
        return s;
    }
    std::int32_t number(const char* name) const { return interpreter.GetInt(list, name); }
    bool flag(const char* name) const { return interpreter.GetBool(list, name); }
    // The four values come from the parameters x, y, b and h, which every create built-in that
    // reads a rectangle declares.
    Rect rect() const { return {number("x"), number("y"), number("b"), number("h")}; }
    // The value handed over as the named argument, arrays whole.
    const TCValue& value(const char* name) const
    {
        // A function-local static lives for the whole program, so the reference returned for a
        // name that is not found never dangles. It holds a default TCValue.
        static const TCValue none;
        const TCVariable* v = interpreter.findVar(list, name);
        // A variable that is found is returned through its TCValue base, the same base that
        // value() writes into.
        return v ? *v : none;
    }
};

using Result = std::unique_ptr<TCVariable>;

// Wraps a value into a newly owned variable by assigning only its TCValue part. The variable's
// other members, such as name, keep their defaults.
Result value(TCValue v)
{
    auto result = std::make_unique<TCVariable>();
    static_cast<TCValue&>(*result) = std::move(v);
    return result;
}
// Strings pass through cutToSlot before they reach the script, so a result longer than the
// script's string slot comes back cut.
Result text(std::string_view s) { return value(makeString(cutToSlot(s))); }
Result number(std::int32_t n) { return value(makeInt(n)); }
Result flag(bool b) { return value(makeBool(b)); }
// A null result is what every void built-in hands back.
Result none() { return nullptr; }

// A built-in that needs no window, and one that needs the installer's window.
using Handler = Result (*)(ScriptContext&, const Args&);
using DialogHandler = Result (*)(InstallerContext&, const Args&);

// Exactly one of handler and dialog is set. A lambda without captures converts only to the
// function pointer matching its own first parameter, so ScriptContext& chooses handler and
// InstallerContext& chooses dialog.
struct BuiltIn {
    BuiltIn(const char* name_, TCKind result_, const char* params_, Handler handler_)
        : name(name_), result(result_), params(params_), handler(handler_)
    {
    }
    BuiltIn(const char* name_, TCKind result_, const char* params_, DialogHandler dialog_)
        : name(name_), result(result_), params(params_), dialog(dialog_)
    {
    }

    const char* name;
    TCKind result;
    const char* params; // "name:kind,..." with kind s, i or b
    Handler handler = nullptr;
    DialogHandler dialog = nullptr;
};

TCKind kindOf(char code)
{
    // Any code other than i or b gives a string.
    return code == 'i' ? ckInt : code == 'b' ? ckBool : ckStringType;
}

// Splits at commas, then at the colon: "name:s,checked:b" gives name as a string and checked as a
// bool. An empty text gives no parameters, as for gettickcount.
std::vector<TCParamDesc> paramsOf(std::string_view params)
{
    std::vector<TCParamDesc> out;
    while (!params.empty()) {
        const std::size_t comma = params.find(',');
        const std::string_view p = params.substr(0, comma);
        const std::size_t colon = p.find(':');
        // The parameter name is the text before the colon, and the kind code is the single
        // character after it.
        out.push_back(makeParam(std::string(p.substr(0, colon)), kindOf(p[colon + 1])));
        // The last item has no comma after it, so the rest becomes empty and the loop ends.
        params = comma == std::string_view::npos ? std::string_view() : params.substr(comma + 1);
    }
    return out;
}

// Builds a string array, registered as "array", that the script receives whole.
Result startmenuItems()
{
    const std::vector<std::string> names = InstallActions::startmenuItems(StartmenuItemsRoom);
    TCValue array;
    array.kind = ckStringType;
    array.isArray = 1;
    array.arraySize = static_cast<std::int32_t>(names.size());
    // Room for StartmenuItemsRoom + 1 slots of StringSlotSize each, because index 0 stays unused.
    array.value = Slots((StartmenuItemsRoom + 1) * StringSlotSize);
    for (std::size_t i = 0; i < names.size(); ++i)
        writeString(array, static_cast<std::int64_t>(i + 1), names[i]);
    auto result = value(std::move(array));
    result->name = "array";
    return result;
}

// The chosen folder as the script gets it, "" when none was chosen: in its real name, or below a
// home folder whose name Windows-1252 cannot hold in the "~/" form, as the folder lookups give
// it. A folder that the script could only get under another name (characters Windows-1252 lacks,
// or cut to the string's room) is refused with a box naming it, as if none was chosen.
std::string chosenFolder(TVKOrdnerDialog& dialog)
{
    // A cancelled dialog gives the empty string, without any box.
    if (!dialog.Execute())
        return {};
    const QString folder = dialog.Directory;
    std::string name;
    try {
        // Throws FolderNameError for a name the script cannot hold. That case gets its own box
        // below and also returns an empty string.
        name = scriptFolderName(folder);
        if (folder.endsWith(u'/') && !name.ends_with('/'))
            name += '/'; // the "~/" form of a folder keeps the slash that every chosen folder ends with
    } catch (const FolderNameError&) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Der Ordner \u201E%1\u201C kann nicht gew\u00E4hlt werden: Sein Name enth\u00E4lt "
                                  "Zeichen, die das Installationsskript nicht darstellen kann. Bitte w\u00E4hlen Sie "
                                  "einen anderen Ordner.")
                       .arg(folder),
                   MsgIcon::Error);
        return {};
    }
    // cutToSlot shortens a name that does not fit the script's string. A shorter result means the
    // name would be cut, so the folder is refused rather than handed on under another name.
    if (name.size() > cutToSlot(name).size()) {
        messageBox(QStringLiteral("Fehler"),
                   QStringLiteral("Der Ordner \u201E%1\u201C kann nicht gew\u00E4hlt werden: Sein Name ist f\u00FCr "
                                  "das Installationsskript zu lang. Bitte w\u00E4hlen Sie einen anderen Ordner.")
                       .arg(folder),
                   MsgIcon::Error);
        return {};
    }
    return name;
}

std::int32_t fileSizeInPackage(const TXML& package, const std::string& path)
{
    // A path with no binary entry in the package counts as 0 bytes.
    const std::optional<std::string_view> bytes = package.getBinaryView(package.Root(), path);
    // Sizes beyond INT32_MAX are capped, so the cast to int32 cannot overflow.
    return bytes ? static_cast<std::int32_t>(std::min<std::size_t>(bytes->size(), INT32_MAX)) : 0;
}

// clang-format off
const BuiltIn BuiltIns[] = {
    {"messageBox", ckVoid, "s1:s", [](ScriptContext&, const Args& a) {
        // The caption is always "Messagebox", with no icon; the script supplies only the text.
        showBox("Messagebox", a.text("s1"));
        return none(); }},
    {"print", ckVoid, "textfield:s,s1:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.print(a.text("textfield"), a.text("s1"));
        return none(); }},
    {"chr", ckStringType, "i1:i", [](ScriptContext&, const Args& a) { return text(chr(a.number("i1"))); }},
    {"inttostr", ckStringType, "i1:i", [](ScriptContext&, const Args& a) {
        // std::to_string writes the number in decimal, so -42 gives "-42".
        return text(std::to_string(a.number("i1"))); }},
    {"setChecked", ckVoid, "name:s,checked:b", [](InstallerContext& c, const Args& a) {
        c.dialogs.setChecked(a.text("name"), a.flag("checked"));
        return none(); }},
    {"setListBoxArray", ckVoid, "name:s,array:s", [](InstallerContext& c, const Args& a) {
        // The array argument is passed whole, as a value, rather than read as a string.
        c.dialogs.setListBoxArray(a.text("name"), a.value("array"));
        return none(); }},
    {"setPanelBorders", ckVoid, "name:s,pb:b", [](InstallerContext& c, const Args& a) {
        c.dialogs.setPanelBorders(a.text("name"), a.flag("pb"));
        return none(); }},
    {"setFontStyle", ckVoid, "name:s,style:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.setFontStyle(a.text("name"), a.text("style"));
        return none(); }},
    {"setDoubleClickHandler", ckVoid, "name:s,dch:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.setDoubleClickHandler(a.text("name"), a.text("dch"));
        return none(); }},
    {"setClickHandler", ckVoid, "name:s,ch:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.setClickHandler(a.text("name"), a.text("ch"));
        return none(); }},
    {"setProgress", ckVoid, "name:s,progress:i", [](InstallerContext& c, const Args& a) {
        c.dialogs.setProgress(a.text("name"), a.number("progress"));
        return none(); }},
    {"setEnabled", ckVoid, "name:s,enabled:b", [](InstallerContext& c, const Args& a) {
        c.dialogs.setEnabled(a.text("name"), a.flag("enabled"));
        return none(); }},
    {"gettickcount", ckInt, "", [](ScriptContext&, const Args&) {
        return number(static_cast<std::int32_t>(tickCount())); }},
    {"getTokenNumber", ckInt, "s1:s", [](ScriptContext& c, const Args& a) {
        // Counts the elements found at the path the script names, starting at the package root.
        return number(c.package.countElements(c.package.Root(), a.text("s1"))); }},
    {"getStringFromXML", ckStringType, "s1:s", [](ScriptContext& c, const Args& a) {
        // Reads the property at the given path, starting at the package root.
        return text(c.package.getProp(c.package.Root(), a.text("s1"))); }},
    {"getFileSizeFromXML", ckInt, "s1:s", [](ScriptContext& c, const Args& a) {
        return number(fileSizeInPackage(c.package, a.text("s1"))); }},
    {"showModal", ckVoid, "name:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.showModal(a.text("name"));
        return none(); }},
    {"showUnmodal", ckVoid, "name:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.showUnmodal(a.text("name"));
        return none(); }},
    {"closeForm", ckVoid, "name:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.closeForm(a.text("name"));
        return none(); }},
    {"centerForm", ckVoid, "name:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.centerForm(a.text("name"));
        return none(); }},
    {"freeObject", ckVoid, "name:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.freeObject(a.text("name"));
        return none(); }},
    {"isChecked", ckBool, "name:s", [](InstallerContext& c, const Args& a) {
        // Wraps the dialog's answer as a script bool.
        return flag(c.dialogs.isChecked(a.text("name"))); }},
    {"getStartmenuItems", ckStringType, "", [](ScriptContext&, const Args&) { return startmenuItems(); }},
    {"MD5", ckStringType, "text:s", [](ScriptContext&, const Args& a) { return text(md5Hex(a.text("text"))); }},
    {"getCaption", ckStringType, "name:s", [](InstallerContext& c, const Args& a) {
        return text(c.dialogs.getCaption(a.text("name"))); }},
    {"createForm", ckVoid, "name:s,x:i,y:i,b:i,h:i,c:s", [](InstallerContext& c, const Args& a) {
        // Each create built-in reads its rectangle through Args::rect, so its params text must
        // name x, y, b and h.
        c.dialogs.createForm(a.text("name"), a.rect(), a.text("c"));
        return none(); }},
    {"createProgressBar", ckVoid, "name:s,x:i,y:i,b:i,h:i,p:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.createProgressBar(a.text("name"), a.rect(), a.text("p"));
        return none(); }},
    {"createListBox", ckVoid, "name:s,x:i,y:i,b:i,h:i,p:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.createListBox(a.text("name"), a.rect(), a.text("p"));
        return none(); }},
    {"createButton", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,c:s,e:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createButton(a.text("name"), a.rect(), a.text("parent"), a.text("c"), a.text("e"));
        return none(); }},
    {"createHyperLink", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,c:s,url:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createHyperLink(a.text("name"), a.rect(), a.text("parent"), a.text("c"), a.text("url"));
        return none(); }},
    {"createCheckbox", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,c:s,e:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createCheckbox(a.text("name"), a.rect(), a.text("parent"), a.text("c"), a.text("e"));
        return none(); }},
    {"createRadiobutton", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,c:s,e:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createRadiobutton(a.text("name"), a.rect(), a.text("parent"), a.text("c"), a.text("e"));
        return none(); }},
    {"createPanel", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,c:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createPanel(a.text("name"), a.rect(), a.text("parent"), a.text("c"));
        return none(); }},
    {"createImage", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,e:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createImage(a.text("name"), a.rect(), a.text("parent"), a.text("e"));
        return none(); }},
    {"getListBoxCurrentItem", ckStringType, "name:s", [](InstallerContext& c, const Args& a) {
        return text(c.dialogs.getListBoxCurrentItem(a.text("name"))); }},
    {"getProgramFilesDir", ckStringType, "", [](ScriptContext&, const Args&) {
        return text(InstallActions::getProgramFilesDir()); }},
    {"getStartmenuDir", ckStringType, "", [](ScriptContext&, const Args&) {
        return text(InstallActions::getStartmenuDir()); }},
    {"getDesktopDir", ckStringType, "", [](ScriptContext&, const Args&) {
        return text(InstallActions::getDesktopDir()); }},
    {"askYesNo", ckBool, "text:s", [](ScriptContext&, const Args& a) {
        // True only when the user answers Yes.
        return flag(showBox("Frage", a.text("text"), MsgIcon::Question, MsgButtons::YesNo) == MsgAnswer::Yes); }},
    {"createTextfield", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.createTextfield(a.text("name"), a.rect(), a.text("parent"));
        return none(); }},
    {"createTextedit", ckVoid, "name:s,passwd:b,x:i,y:i,b:i,h:i,parent:s,e:s",
     [](InstallerContext& c, const Args& a) {
        // passwd is read as a flag before the rectangle, in the order its params text lists it.
        c.dialogs.createTextedit(a.text("name"), a.flag("passwd"), a.rect(), a.text("parent"), a.text("e"));
        return none(); }},
    {"createLabel", ckVoid, "name:s,x:i,y:i,b:i,h:i,parent:s,c:s",
     [](InstallerContext& c, const Args& a) {
        c.dialogs.createLabel(a.text("name"), a.rect(), a.text("parent"), a.text("c"));
        return none(); }},
    {"setAlign", ckVoid, "name:s,align:i", [](InstallerContext& c, const Args& a) {
        c.dialogs.setAlign(a.text("name"), a.number("align"));
        return none(); }},
    {"setWordWrap", ckVoid, "name:s,ww:b", [](InstallerContext& c, const Args& a) {
        c.dialogs.setWordWrap(a.text("name"), a.flag("ww"));
        return none(); }},
    {"repaint", ckVoid, "name:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.repaint(a.text("name"));
        return none(); }},
    {"directoryExists", ckBool, "dir:s", [](ScriptContext&, const Args& a) {
        return flag(InstallActions::directoryExists(a.text("dir"))); }},
    {"extractFileDrive", ckStringType, "name:s", [](ScriptContext&, const Args& a) {
        return text(InstallActions::extractFileDrive(a.text("name"))); }},
    {"showFolderDialog", ckStringType, "", [](InstallerContext& c, const Args&) {
        // Shows the folder dialog of the installer's window. A cancel or a refused folder returns
        // an empty string.
        return text(chosenFolder(c.folderDialog)); }},
    {"setColor", ckVoid, "name:s,color:i", [](InstallerContext& c, const Args& a) {
        c.dialogs.setColor(a.text("name"), a.number("color"));
        return none(); }},
    {"setArraySize", ckVoid, "name:s,arraysize:i", [](ScriptContext&, const Args& a) {
        // Hands this call's own argument list and the name given by the script to the interpreter,
        // which resizes that array.
        a.interpreter.SetArraySize(a.list, a.text("name"), a.number("arraysize"));
        return none(); }},
    {"writeRegistryString", ckVoid, "s1:s,s2:s", [](ScriptContext& c, const Args& a) {
        c.actions.writeRegistryString(a.text("s1"), a.text("s2"));
        return none(); }},
    {"installFile", ckVoid, "s1:s,s2:s", [](ScriptContext& c, const Args& a) {
        c.actions.installFile(a.text("s1"), a.text("s2"));
        return none(); }},
    {"replace", ckStringType, "s1:s,s2:s,s3:s", [](ScriptContext&, const Args& a) {
        // Takes its three strings in parameter order, s1, s2 and s3, and passes them to
        // replaceText.
        return text(replaceText(a.text("s1"), a.text("s2"), a.text("s3"))); }},
    {"setImage", ckVoid, "name:s,file:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.setImage(a.text("name"), a.text("file"));
        return none(); }},
    {"setPictureFromXML", ckVoid, "name:s,imagename:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.setPictureFromXML(a.text("name"), a.text("imagename"));
        return none(); }},
    {"createLink", ckVoid, "s1:s,s2:s", [](ScriptContext& c, const Args& a) {
        c.actions.createLink(a.text("s1"), a.text("s2"));
        return none(); }},
    {"setCaption", ckVoid, "name:s,caption:s", [](InstallerContext& c, const Args& a) {
        c.dialogs.setCaption(a.text("name"), a.text("caption"));
        return none(); }},
    {"addToUninstallData", ckVoid, "s1:s,s2:s", [](ScriptContext& c, const Args& a) {
        c.actions.addToUninstallData(a.text("s1"), a.text("s2"));
        return none(); }},
    {"rgb", ckInt, "r:i,g:i,b:i", [](ScriptContext&, const Args& a) {
        // Each of r, g and b is read as a script integer, and rgb combines them into one.
        return number(rgb(a.number("r"), a.number("g"), a.number("b"))); }},
    {"shellExecute", ckVoid, "file:s,parameters:s,directory:s", [](ScriptContext&, const Args& a) {
        // A leading "~/" is the home folder, in the program's and in the folder's path.
        shellExecute(fileSystemPath(a.text("file")), fromAnsi(a.text("parameters")), fileSystemPath(a.text("directory")));
        return none(); }},
    {"sleep", ckVoid, "wait:i", [](ScriptContext&, const Args& a) {
        // A wait of 0 or less returns at once.
        if (const std::int32_t ms = a.number("wait"); ms > 0)
            waitWithoutMessages(static_cast<std::uint32_t>(ms));
        return none(); }},
    {"saveUninstallData", ckVoid, "s1:s", [](ScriptContext& c, const Args& a) {
        c.actions.saveUninstallData(a.text("s1"));
        return none(); }},
    {"random", ckInt, "i1:i", [](ScriptContext&, const Args& a) {
        // A negative argument becomes a large unsigned limit through the cast, so -1 becomes
        // 4294967295. The result is cast back to int32.
        return number(static_cast<std::int32_t>(random(static_cast<std::uint32_t>(a.number("i1"))))); }},
};
// clang-format on

struct Constant {
    const char* name;
    std::int32_t value;
};

// Named integers for the scripts. The vk_ names carry the Windows virtual-key codes of the same
// names, such as 13 for Return and 9 for Tab.
constexpr Constant Constants[] = {
    {"alTop", 1},     {"alRight", 2}, {"alBottom", 5}, {"alLeft", 3},    {"alAll", 4},       {"vk_lwin", 91},
    {"vk_lmenu", 164}, {"vk_up", 38},  {"vk_f4", 115},  {"vk_down", 40}, {"vk_return", 13}, {"vk_tab", 9},
};

} // namespace

void registerConstants(TCInterpreterEx& interpreter)
{
    // Defines each constant by name with its value. This is separate from registering the
    // built-ins, so a caller that wants both must call both.
    for (const Constant& c : Constants)
        interpreter.DefineConstant(c.name, c.value);
}

namespace {

// One registration for both: a dialog built-in runs in window, or goes to withoutWindow.
void registerTable(TCInterpreterEx& interpreter, ScriptContext& context, InstallerContext* window,
                   const DialogStandIn& withoutWindow)
{
    // Every entry of BuiltIns is registered in table order, whichever context is given; only what
    // a call does differs.
    for (const BuiltIn& b : BuiltIns) {
        BuiltInHandler run;
        if (b.handler) {
            // context is captured by reference, so it must outlive every call that the interpreter
            // makes to this built-in.
            run = [&context, handler = b.handler](TCInterpreterEx& sender, TCVariable* arguments) {
                return handler(context, Args{sender, arguments});
            };
        } else if (window) {
            // The window pointer is captured as given; a null window never reaches this branch.
            run = [window, dialog = b.dialog](TCInterpreterEx& sender, TCVariable* arguments) {
                return dialog(*window, Args{sender, arguments});
            };
        } else {
            // Without a window, a dialog built-in reports its name to withoutWindow and returns an
            // empty value of its declared kind. A script that reads the result therefore still
            // gets a string, a number or a flag.
            run = [withoutWindow, name = std::string(b.name), kind = b.result](TCInterpreterEx&, TCVariable*) {
                withoutWindow(name);
                return kind == ckVoid ? none() : value(emptyValue(kind));
            };
        }
        // paramsOf turns the params text into the parameter list at registration time.
        interpreter.registerFunction(b.name, b.result, paramsOf(b.params), std::move(run));
    }
}

} // namespace

void registerBuiltIns(TCInterpreterEx& interpreter, InstallerContext& context)
{
    registerTable(interpreter, context, &context, {});
}

void registerBuiltInsWithoutWindow(TCInterpreterEx& interpreter, ScriptContext& context, DialogStandIn withoutWindow)
{
    // With no window, every dialog built-in goes to withoutWindow, which is copied into each of
    // their handlers.
    registerTable(interpreter, context, nullptr, withoutWindow);
}

} // namespace vk::setup
