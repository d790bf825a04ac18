#pragma once
// Every text field of a window, typed into as a user does: the field's tab chosen with a click,
// the field scrolled into sight and clicked (which gives it the focus), then a character typed.
// Used to show that every field whose text is kept as Windows-1252 refuses what Windows-1252
// cannot hold, in every form, also in one added later.
#include "tests/support/screenclick.h"
#include "tests/support/tipshot.h"
#include "tests/support/typing.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QWidget>
#include <QWindow>

#include <cxxabi.h>
#include <cstdlib>
#include <map>
#include <memory>
#include <typeinfo>
#include <vector>

namespace vk::testing {

// The class of a window, as "Tformoptio" (the forms carry no object names of their own).
inline QString windowClass(const QWidget& window)
{
    const char* mangled = typeid(window).name();
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> plain(abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    QString name = QString::fromLatin1(status == 0 ? plain.get() : mangled);
    return name.mid(name.lastIndexOf(QLatin1Char(':')) + 1);
}

// The widget a user sees as the field: a combo or spin box for the line edit inside it.
inline QWidget* visibleField(QWidget* field)
{
    QWidget* parent = field->parentWidget();
    if (qobject_cast<QComboBox*>(parent) || qobject_cast<QAbstractSpinBox*>(parent))
        return parent;
    return field;
}

// "Tformoptio/Edit8": the window's class and the field's name (or, for an unnamed field, its
// class and place in the window).
inline QString fieldName(QWidget* window, QWidget* field)
{
    QWidget* shown = visibleField(field);
    QString name = shown->objectName();
    if (name.isEmpty()) {
        const QPoint at = shown->mapTo(window, QPoint(0, 0));
        name = QStringLiteral("%1@%2,%3").arg(QString::fromLatin1(shown->metaObject()->className())).arg(at.x()).arg(at.y());
    }
    return windowClass(*window) + QLatin1Char('/') + name;
}

// The text fields of a window: one-line fields (also those of editable combo boxes and of spin
// boxes) and multi-line fields.
inline std::vector<QWidget*> textFields(QWidget* window)
{
    std::vector<QWidget*> fields;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w))
            fields.push_back(w);
    return fields;
}

inline QString fieldText(QWidget* field)
{
    if (auto* line = qobject_cast<QLineEdit*>(field))
        return line->text();
    if (auto* plain = qobject_cast<QPlainTextEdit*>(field))
        return plain->toPlainText();
    if (auto* rich = qobject_cast<QTextEdit*>(field))
        return rich->toPlainText();
    return {};
}

// Brings the field into the user's reach: its tab page chosen by a click on the tab, scrolled
// into sight. A field that the form greys out until another choice is made (the options' font
// size while rendered letters are chosen) is made available as that choice would.
inline void reach(QWidget* window, QWidget* field)
{
    for (QWidget* w = field; w && w != window; w = w->parentWidget()) {
        auto* tabs = qobject_cast<QTabWidget*>(w->parentWidget() ? w->parentWidget()->parentWidget() : nullptr);
        if (tabs && tabs->indexOf(w) >= 0 && tabs->currentWidget() != w) {
            QTabBar* bar = tabs->tabBar();
            QTest::mouseClick(bar, Qt::LeftButton, {}, bar->tabRect(tabs->indexOf(w)).center());
        }
    }
    for (QWidget* w = field; w && w != window; w = w->parentWidget())
        if (!w->isEnabled())
            w->setEnabled(true);
    for (QWidget* w = field->parentWidget(); w && w != window; w = w->parentWidget())
        if (auto* scroll = qobject_cast<QScrollArea*>(w))
            scroll->ensureWidgetVisible(visibleField(field));
}

// Types `typed` into every text field of the shown, active window whose name is not in
// `exceptions`; answers, per field, what became of it: "" when the field kept none of the
// typed characters, else a note of what went wrong.
inline std::map<QString, QString> typeIntoEveryField(QWidget* window, const QString& typed,
                                                     const QStringList& exceptions)
{
    std::map<QString, QString> results;
    for (QWidget* field : textFields(window)) {
        const QString name = fieldName(window, field);
        if (exceptions.contains(name))
            continue;
        reach(window, field);
        QWidget* shown = visibleField(field);
        if (!shown->isVisible()) {
            results[name] = QStringLiteral("cannot be reached");
            continue;
        }
        QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
        QWidget* focus = QApplication::focusWidget();
        if (!focus || !(focus == field || focus->isAncestorOf(field) || field->isAncestorOf(focus))) {
            results[name] = QStringLiteral("a click does not give it the focus");
            continue;
        }
        typeText(focus, typed);
        const QString text = fieldText(field);
        bool kept = false;
        for (const QChar ch : typed)
            kept = kept || text.contains(ch);
        results[name] = kept ? QStringLiteral("took it: \"%1\"").arg(text) : QString();
    }
    return results;
}

// After a character the field refused: its hint stays while the user types on in the field,
// takes no click (a click where it lies reaches what lies beneath), and goes when the focus
// leaves the field. `field` is reached and clicked first; `hinted` tells whether a hint showed
// at all. Answers "" when all holds, else what went wrong.
inline QString checkRefusalHint(QWidget* window, QWidget* field, bool& hinted)
{
    hinted = false;
    reach(window, field);
    QWidget* shown = visibleField(field);
    QTest::mouseClick(shown, Qt::LeftButton, {}, shown->rect().center());
    const auto holdsFocus = [field] {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == field || focus->isAncestorOf(field) || field->isAncestorOf(focus));
    };
    if (!holdsFocus())
        return QStringLiteral("a click does not give it the focus");
    typeText(QApplication::focusWidget(), QStringLiteral("Ж"));
    QLabel* tip = shownTip();
    if (!tip)
        return {};
    hinted = true;
    typeText(QApplication::focusWidget(), QStringLiteral("1"));
    if (shownTip() != tip)
        return QStringLiteral("the hint went while the field kept the focus");
    if (!tip->windowHandle() || !tip->windowHandle()->flags().testFlag(Qt::WindowTransparentForInput))
        return QStringLiteral("the hint takes clicks");
    const QPoint aim(tip->mapToGlobal(tip->rect().center()));
    QWidget* got = clickAtScreenPoint(aim);
    if (got == tip)
        return QStringLiteral("the click went to the hint");
    if (holdsFocus()) {
        // The click met something that takes no focus: the user clicks into another field.
        for (QWidget* other : textFields(window)) {
            QWidget* otherShown = visibleField(other);
            if (other == field || otherShown == shown || !otherShown->isVisible() || !otherShown->isEnabled())
                continue;
            QTest::mouseClick(otherShown, Qt::LeftButton, {}, otherShown->rect().center());
            break;
        }
    }
    if (holdsFocus())
        return {}; // no other field to go to
    if (shownTip())
        return QStringLiteral("the hint stays after the focus left the field");
    return {};
}

} // namespace vk::testing
