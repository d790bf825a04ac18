/*
 * Checks messageBox and its helpers. A MessageBoxRecorder takes every box for as long as it lives,
 * records each request and answers with the next scripted answer, or else with the box's default.
 * Nested recorders give the boxes back to the outer one when they end. The log line format and
 * defaultAnswer are checked directly. The log file named in VK_MSGBOX_LOG is checked through a
 * child run of this same binary, because the file is chosen once per process.
 */
#include "platform/msgbox.h"

#include <QCoreApplication>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

TEST(MessageBox, RecorderKeepsEveryBoxAndAnswersFromItsScript)
{
    MessageBoxRecorder recorder;
    // One scripted answer, used by the first box only; the second box falls back to its first
    // button, Yes.
    recorder.answerNext(MsgAnswer::No);
    EXPECT_EQ(messageBox("Frage", "Wirklich?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(messageBox("Frage", "Nochmal?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    // The two-argument form has no icon and an Ok button, so it answers Ok.
    EXPECT_EQ(messageBox("Fehler", "x"), MsgAnswer::Ok);
    ASSERT_EQ(recorder.count(), 3u);
    EXPECT_EQ(recorder.boxes()[0].text, "Wirklich?");
    EXPECT_EQ(recorder.boxes()[2].caption, "Fehler");
    EXPECT_EQ(recorder.boxes()[2].icon, MsgIcon::None);
}

TEST(MessageBox, NestedRecordersRestoreTheOuterOne)
{
    MessageBoxRecorder outer;
    {
        MessageBoxRecorder inner;
        messageBox("a", "b");
        EXPECT_EQ(inner.count(), 1u);
    }
    messageBox("c", "d");
    EXPECT_EQ(outer.count(), 1u);
}

TEST(MessageBox, DefaultAnswerIsTheFirstButton)
{
    struct Case { MsgButtons buttons; MsgAnswer answer; };
    // The default answer is the first button of each set, for example Retry for RetryCancel.
    const Case cases[] = {{MsgButtons::Ok, MsgAnswer::Ok},       {MsgButtons::OkCancel, MsgAnswer::Ok},
                          {MsgButtons::YesNo, MsgAnswer::Yes},   {MsgButtons::YesNoCancel, MsgAnswer::Yes},
                          {MsgButtons::RetryCancel, MsgAnswer::Retry},
                          {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort}};
    for (const auto& c : cases)
        EXPECT_EQ(defaultAnswer(c.buttons), c.answer);
}

TEST(MessageBox, LogLineShowsLineBreaksAsBackslashN)
{
    // Both CRLF and LF become a literal backslash-n, fields are joined by '|', and the icon is
    // written in lower case.
    EXPECT_EQ(messageBoxLogLine({"Fehler!", "Zeile 1\r\nZeile 2\nZeile 3", MsgIcon::Error, MsgButtons::Ok}),
              "Fehler!|Zeile 1\\nZeile 2\\nZeile 3|error");
}

// The half of the next test that runs in the process it starts: the log file is chosen once per
// process, from its environment.
TEST(MessageBoxLogChild, ShowsTwoBoxes)
{
    // This test is skipped in a normal run; only the parent test sets this variable for its child.
    if (!qEnvironmentVariableIsSet("VK_MSGBOX_LOG_CHILD"))
        GTEST_SKIP() << "runs only inside MessageBox.LogFileTakesEveryBoxWithItsDefaultAnswer";
    EXPECT_EQ(messageBox("Frage", "Spiel\nabbrechen?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
    // The '|' inside the text is written to the log unchanged, as the parent's expected line
    // shows.
    EXPECT_EQ(messageBox(QString::fromUtf8("Hinweis"), QString::fromUtf8("Größe|Maß"), MsgIcon::Information,
                         MsgButtons::RetryCancel),
              MsgAnswer::Retry);
}

TEST(MessageBox, LogFileTakesEveryBoxWithItsDefaultAnswer)
{
    QTemporaryDir dir;
    const QString log = dir.filePath("boxes.log");
    {
        // An earlier line proves that the log is appended to, not truncated.
        QFile earlier(log);
        ASSERT_TRUE(earlier.open(QIODevice::WriteOnly));
        earlier.write("Frühere Zeile\n");
    }
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert("VK_MSGBOX_LOG", log);
    environment.insert("VK_MSGBOX_LOG_CHILD", "1");
    // The offscreen platform lets the child run Qt without a display.
    environment.insert("QT_QPA_PLATFORM", "offscreen");
    QProcess child;
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::MergedChannels);
    // The child is this same test binary, limited to the MessageBoxLogChild tests.
    child.start(QCoreApplication::applicationFilePath(), {"--gtest_filter=MessageBoxLogChild.*"});
    ASSERT_TRUE(child.waitForFinished(60000));
    EXPECT_EQ(child.exitStatus(), QProcess::NormalExit);
    // Output is merged, so on failure the child's gtest report is printed.
    EXPECT_EQ(child.exitCode(), 0) << child.readAll().toStdString();

    QFile file(log);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Each box becomes one line with the default answer taken, after the earlier line.
    EXPECT_EQ(QString::fromUtf8(file.readAll()),
              QString::fromUtf8("Frühere Zeile\n"
                                "Frage|Spiel\\nabbrechen?|question\n"
                                "Hinweis|Größe|Maß|information\n"));
}

TEST(MessageBox, ABoxOfItsOwnDefaultButtonAnswersWithItWhenNobodyChooses)
{
    MessageBoxRecorder recorder;
    MessageBoxRequest question{"Frage", "Verwerfen?", MsgIcon::Question, MsgButtons::YesNo};
    // The box's own default button replaces the first-button default when no answer is scripted.
    question.defaultButton = MsgAnswer::No;
    EXPECT_EQ(messageBox(question), MsgAnswer::No);
    EXPECT_EQ(defaultAnswer(question), MsgAnswer::No);
    // Without its own default, the box goes back to the first button, Yes.
    question.defaultButton.reset();
    EXPECT_EQ(messageBox(question), MsgAnswer::Yes);
    recorder.answerNext(MsgAnswer::Yes);
    question.defaultButton = MsgAnswer::No;
    EXPECT_EQ(messageBox(question), MsgAnswer::Yes); // a scripted answer still wins
}
