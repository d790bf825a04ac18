#include "platform/msgbox.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace vk;

TEST(MessageBox, RecorderKeepsEveryBoxAndAnswersFromItsScript)
{
    MessageBoxRecorder recorder;
    recorder.answerNext(MsgAnswer::No);
    EXPECT_EQ(messageBox("Frage", "Wirklich?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::No);
    EXPECT_EQ(messageBox("Frage", "Nochmal?", MsgIcon::Question, MsgButtons::YesNo), MsgAnswer::Yes);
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
    const Case cases[] = {{MsgButtons::Ok, MsgAnswer::Ok},       {MsgButtons::OkCancel, MsgAnswer::Ok},
                          {MsgButtons::YesNo, MsgAnswer::Yes},   {MsgButtons::YesNoCancel, MsgAnswer::Yes},
                          {MsgButtons::RetryCancel, MsgAnswer::Retry},
                          {MsgButtons::AbortRetryIgnore, MsgAnswer::Abort}};
    for (const auto& c : cases)
        EXPECT_EQ(defaultAnswer(c.buttons), c.answer);
}

TEST(MessageBox, LogLineShowsLineBreaksAsBackslashN)
{
    EXPECT_EQ(messageBoxLogLine({"Fehler!", "Zeile 1\r\nZeile 2\nZeile 3", MsgIcon::Error, MsgButtons::Ok}),
              "Fehler!|Zeile 1\\nZeile 2\\nZeile 3|error");
}
