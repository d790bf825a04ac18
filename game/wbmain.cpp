/*
 * Runs the main window's life. The constructor builds the interface, sets start values and reads
 * the early settings. Each real show reloads the animations and the sound set, and the first show
 * also reads the remaining settings and gives the start hints. Closing asks before ending a
 * running game, writes all settings and drops the sound player. Errors at each step are caught and
 * shown in a message box, so a failing step does not stop the window from opening or closing.
 */
#include "game/wbmain.h"

#include "components/objektcontainer.h"
#include "components/texturen.h"
#include "components/vkpanel.h"
#include "components/vksiebenseg2.h"
#include "components/xml.h"
#include "game/assetcheck.h"
#include "game/bilder.h"
#include "game/bildfeld.h"
#include "game/rad.h"
#include "game/settings.h"
#include "game/starthinweise.h"
#include "game/wbeinstellungen.h"
#include "platform/clock.h"
#include "platform/display.h"
#include "platform/folders.h"
#include "platform/msgbox.h"
#include "platform/random.h"
#include "platform/text.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QGuiApplication>
#include <QShowEvent>

namespace vk {

// Set at the end of the constructor; the destructor clears it only while it still points at that
// window.
Tformmain* formmain = nullptr;

namespace {

// The plain box of the application: its title and an OK button.
void ZeigeMeldungFenster(const QString& text)
{
    // Falls back to Anwendungstitel when the application has no display name.
    messageBox(QGuiApplication::applicationDisplayName().isEmpty() ? Anwendungstitel
                                                                   : QGuiApplication::applicationDisplayName(),
               text);
}

// "<description>: <error class>/<message>", as every caught error is reported.
void ZeigeFehler(const QString& beschreibung, const std::exception& fehler)
{
    // beschreibung carries %1 and %2: the error's class name fills the first and its message the
    // second.
    ZeigeMeldungFenster(beschreibung.arg(QString::fromLatin1(exceptionClassName(fehler)), fromAnsi(fehler.what())));
}

QString imProgrammordner(std::string_view datei)
{
    return programFolder() + QLatin1Char('/') + QString::fromUtf8(datei.data(), static_cast<qsizetype>(datei.size()));
}

} // namespace

// The path is taken from the program folder, not the working folder; a missing file gives a null
// QImage.
QImage LadeSpielbild(std::string_view datei)
{
    return QImage(imProgrammordner(datei));
}

Tformmain::Tformmain(QWidget* parent) : QMainWindow(parent)
{
    setWindowTitle(Anwendungstitel);
    // The widgets must exist before FormCreate runs, because it uses the panels, Image1 and kon.
    BaueOberflaeche();
    FormCreate();
    formmain = this;
}

Tformmain::~Tformmain()
{
    if (formmain == this)
        formmain = nullptr;
}

void Tformmain::FormCreate()
{
    Sound = std::make_unique<TSoundClass>();

    Markerposition = 1;
    ZaehlerAktiv = false;
    Versionstext = "2.22";
    KommandozeilenDatei.clear();
    zeisatz = QStringLiteral("Arial");
    ImmerSichtbar = std::string(ImmerSichtbarZeichen);

    SpielLaeuft = false;
    LetzterZeittakt = tickCount();

    // At a colour depth of 8 bits or fewer, the six panels lose their textures.
    HoheFarbtiefe = displayFacts().colorDepth > 8;
    if (!HoheFarbtiefe)
        for (TTexturpanel* panel : {Texturpanel1, Texturpanel3, Texturpanel2, bonuspanel, KonsonantenPanel, VokalPanel})
            panel->setTexturbild(nullptr);

    Spielphase = PhaseBeschaeftigt;
    LiesEinstellungenBeimErstellen(); // "Sounds" among them
    randomize();
    // The wheel's points are computed from the image's width before its picture is set.
    BerechneRadPunkte(Image1->width());
    Image1->setPicture(RadBild(LadeSpielbild(bilder::rad.datei)));

    // Each player 1..MaxSpieler gets its money display, started at 0.
    for (int p = 1; p <= MaxSpieler; ++p) {
        Geldanzeigen[p] = kon[p];
        SetzeAnzeige(kon[p], 0);
    }

    drehumtimer.onTimer = [this] { drehumtimerTimer(); };
    // Timer1 switches itself off on its first tick.
    Timer1.onTimer = [this] { Timer1.setEnabled(false); };
    debugtimer.onTimer = [] {};
}

void Tformmain::SetzeAnzeige(TVKSiebenSeg2* anzeige, std::int32_t wert)
{
    anzeige->setWert(wert);
}

void Tformmain::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // A window coming back from the task bar is not shown anew.
    if (event->spontaneous())
        return;
    // An error thrown by FormShow is shown in a message box instead of leaving the event handler.
    try {
        FormShow();
    } catch (const std::exception& fehler) {
        ZeigeMeldungFenster(fromAnsi(fehler.what()));
    }
}

// The order matters: on the first show, ErsteAnzeige reads nimmKlangset and Klangsetname before
// LadeKlangset uses them.
void Tformmain::FormShow()
{
    Klickzaehler = 0;
    BonusRasterBild = QImage(bonusloesenpanel->size(), QImage::Format_RGB32);
    BonusRasterBild.fill(Qt::white);
    LadeAnimationen();
    if (!ersteAnzeigeVorbei_) {
        ErsteAnzeige();
        // Set only after ErsteAnzeige returns, so if it throws, the next show runs it again.
        ersteAnzeigeVorbei_ = true;
    }
    LadeKlangset();
    drehumtimer.setEnabled(true);
}

void Tformmain::LadeAnimationen()
{
    // Each show replaces the container; a failed load is reported and the show goes on.
    Animationen = std::make_unique<tObjektContainer>();
    try {
        Animationen->LoadContainer(imProgrammordner(bilder::animationsDatei));
    } catch (const std::exception& fehler) {
        ZeigeFehler(QStringLiteral("Fehler beim Laden der Animationen: %1/%2"), fehler);
    }
}

void Tformmain::ErsteAnzeige()
{
    // Written before the hint checks, whatever they find.
    WriteSettingString("SchonMalGestartet", "Ja");
    // A failing hint check is reported, and the settings are still read afterwards.
    try {
        HinweisSchriftgroesse();
        HinweisFarbtiefe();
        HinweisAufloesung();
    } catch (const std::exception& fehler) {
        ZeigeFehler(QStringLiteral("Fehler beim Prüfen der Darstellungs-Eigenschaften: %1/%2"), fehler);
    }
    LiesEinstellungenBeimErstenZeigen(*Sound);
    Willkommenstext();
    SetzeTafelSchrift();
}

void Tformmain::LadeKlangset()
{
    // A fresh tree is made on each show and left empty when the sound set is off or Klangsetname
    // names no file.
    Klangsetbaum = std::make_unique<TXML>();
    if (!nimmKlangset || !QFileInfo(Klangsetname).isFile())
        return;
    try {
        LadeKlangsetMitPruefung(*Klangsetbaum, Klangsetname);
    } catch (const std::exception& fehler) {
        ZeigeFehler(QStringLiteral("Fehler beim Laden des Klangsets: %1/%2"), fehler);
    }
}

void Tformmain::closeEvent(QCloseEvent* event)
{
    // Even when the query or the close throws, the window still closes after the message.
    try {
        if (!FormCloseQuery()) {
            event->ignore();
            return;
        }
        FormClose();
    } catch (const std::exception& fehler) {
        ZeigeMeldungFenster(fromAnsi(fehler.what()));
    }
    event->accept();
}

bool Tformmain::FormCloseQuery()
{
    // The question is asked only while a game is running.
    if (!SpielLaeuft)
        return true;
    return messageBox(QStringLiteral("Frage"), QStringLiteral("Wollen Sie Lunara Kreis wirklich beenden?"),
                      MsgIcon::Question, MsgButtons::YesNo)
           == MsgAnswer::Yes;
}

void Tformmain::FormClose()
{
    // Sound is reset after writing, so a second close writes nothing.
    if (Sound) {
        try {
            SchreibeAlleEinstellungen(*Sound);
        } catch (const std::exception& fehler) {
            ZeigeMeldungFenster(fromAnsi(fehler.what()));
        }
    }
    Sound.reset();
    // An optional hook; when it is empty, nothing more happens.
    if (AnwendungBeenden)
        AnwendungBeenden();
}

} // namespace vk
