/*
 * Builds the parts shared by the editor's dialogs with fixed styling: a side title, a Yes/No
 * question and a rounded push button.
 */
#include "editor/dialogparts.h"

#include "components/vkbutton.h"
#include "platform/msgbox.h"

namespace vk {

TLabel90* SideTitle(QWidget* parent, const QString& caption, int height)
{
    return sideTitle(parent, caption, 22, height, QColor(0x50, 0x5A, 0x78));
}

bool AskYesDefaultNo(const QString& text)
{
    MessageBoxRequest question{QStringLiteral("Frage"), text, MsgIcon::Question, MsgButtons::YesNo};
    question.defaultButton = MsgAnswer::No;
    // Only an explicit Yes returns true. No, or any other answer that messageBox reports, counts
    // as a refusal.
    return messageBox(question) == MsgAnswer::Yes;
}

TVKButton* FormButton(QWidget* parent, const QString& name, const QString& caption, const QRect& place)
{
    auto* button = new TVKButton(parent);
    button->setObjectName(name);
    button->setCaption(caption);
    button->setNewStyle(true);
    button->setColor(QColor(0x60, 0x90, 0xD0));
    button->setFont(formFont(QStringLiteral("Arial"), 9, true, QColor(0xFF, 0xFF, 0xFF)));
    button->setGeometry(place);
    return button;
}

} // namespace vk
