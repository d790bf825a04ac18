#pragma once
// Typing text as a user does, key by key, with characters that QTest's own keyClicks cannot
// name (umlauts, Cyrillic, characters outside the basic plane).
#include <QString>
#include <QTest>
#include <QWidget>

namespace vk::testing {

inline void typeText(QWidget* widget, const QString& text)
{
    for (qsizetype i = 0; i < text.size(); ++i) {
        qsizetype length = 1;
        if (text[i].isHighSurrogate() && i + 1 < text.size() && text[i + 1].isLowSurrogate())
            length = 2;
        const QString one = text.mid(i, length);
        const QChar first = one[0];
        const auto key = first.unicode() < 128 && first.isLetterOrNumber()
                             ? static_cast<Qt::Key>(first.toUpper().unicode())
                             : Qt::Key_unknown;
        QTest::sendKeyEvent(QTest::Press, widget, key, one, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, widget, key, one, Qt::NoModifier);
        i += length - 1;
    }
}

} // namespace vk::testing
