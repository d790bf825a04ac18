#include "platform/widgets/ansifield.h"

#include "platform/text.h"
#include "tests/support/typing.h"

#include <QApplication>
#include <QClipboard>
#include <QIntValidator>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <gtest/gtest.h>

using namespace vk;
using vk::testing::typeText;

TEST(AnsiText, FindsEachCharacterOutsideTheCodePageOnce)
{
    struct Case { QString text; QString outside; };
    const Case cases[] = {
        {QStringLiteral("Spaß mit Ä € „x“"), QString()},
        {QStringLiteral("a?b"), QString()}, // a real question mark is a character of the code page
        {QStringLiteral("~/Игры/wirbelrund"), QStringLiteral("Игры")},
        {QStringLiteral("ДaД"), QStringLiteral("Д")},
        {QString::fromUtf8("x\xF0\x9F\x98\x80y"), QString::fromUtf8("\xF0\x9F\x98\x80")},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(outsideAnsi(c.text), c.outside) << c.text.toStdString();
        EXPECT_EQ(holdsInAnsi(c.text), c.outside.isEmpty()) << c.text.toStdString();
    }
}

TEST(AnsiField, RefusesTypedAndPastedCharactersAndKeepsTheRest)
{
    QLineEdit field;
    QString refused;
    guardAnsi(&field, [&](const QString& chars) { refused = chars; });
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("Größe"));
    typeText(&field, QStringLiteral("Ж"));
    EXPECT_EQ(field.text(), QStringLiteral("Größe"));
    EXPECT_EQ(refused, QStringLiteral("Ж"));

    refused.clear();
    QApplication::clipboard()->setText(QStringLiteral("/Игры"));
    field.paste();
    EXPECT_EQ(field.text(), QStringLiteral("Größe"));
    EXPECT_EQ(refused, QStringLiteral("Игры"));
    EXPECT_EQ(ansiRefusalHint(refused), QStringLiteral("Zeichen nicht möglich: Игры"));
}

TEST(AnsiField, KeepsTheFieldsOwnValidator)
{
    QLineEdit field;
    field.setValidator(new QIntValidator(0, 99, &field));
    guardAnsi(&field, nullptr);
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("4x2Д"));
    EXPECT_EQ(field.text(), QStringLiteral("42"));
}

TEST(AnsiField, MultiLineFieldTakesOutWhatItCannotHold)
{
    QPlainTextEdit field;
    QString refused;
    guardAnsi(&field, [&](const QString& chars) { refused = chars; });
    field.show();
    field.setFocus();
    typeText(&field, QStringLiteral("Eins"));
    QTest::keyClick(&field, Qt::Key_Return);
    QApplication::clipboard()->setText(QStringLiteral("zwei Ωdrei"));
    field.paste();
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Eins\nzwei drei"));
    EXPECT_EQ(refused, QStringLiteral("Ω"));
    typeText(&field, QStringLiteral("!"));
    EXPECT_EQ(field.toPlainText(), QStringLiteral("Eins\nzwei drei!"));
    EXPECT_EQ(field.textCursor().position(), field.toPlainText().size());
}
