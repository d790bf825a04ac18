/*
 * Runs dialogs modally, either with Qt's own loop or, in virtual time, by showing the dialog,
 * passing it to the hook kept in one function-local static and waiting on the scheduler until it
 * is hidden. setModalHook swaps that static and returns the old hook, which ScopedModalHook puts
 * back.
 */
#include "platform/widgets/modal.h"

#include "platform/clock.h"
#include "platform/wait.h"

#include <QDialog>
#include <QPointer>

#include <stdexcept>

namespace vk {

namespace {

ModalHook& modalHook()
{
    static ModalHook hook;
    return hook;
}

std::string describe(const QDialog& dialog)
{
    return std::string(dialog.metaObject()->className()) + " \"" + dialog.objectName().toStdString() + "\" (" +
           dialog.windowTitle().toStdString() + ")";
}

// The modal loop of virtual time: as QDialog::exec(), with the scheduler in place of Qt's
// event loop.
int execModalInVirtualTime(QDialog& dialog)
{
    // Becomes null if the dialog is deleted while open, so each later step checks it before
    // touching the dialog.
    QPointer<QDialog> guard(&dialog);
    const bool wasShowModal = dialog.testAttribute(Qt::WA_ShowModal);
    dialog.setAttribute(Qt::WA_ShowModal, true);
    // Preset so that a dialog hidden without done() reports Rejected.
    dialog.setResult(QDialog::Rejected);
    dialog.show();

    // A copy: the hook may replace itself while it runs.
    if (const ModalHook hook = modalHook(); hook && guard)
        hook(dialog);

    try {
        waitUntil([&guard] { return !guard || !guard->isVisible(); });
    } catch (const std::logic_error& e) {
        // A deleted dialog rethrows the error as is; otherwise the dialog is hidden and named in
        // the new error, so the failure says which dialog stayed open.
        if (!guard)
            throw;
        const std::string what = describe(dialog);
        dialog.hide();
        throw std::logic_error("modal dialog " + what + " was never closed: " + e.what());
    }

    if (!guard)
        return QDialog::Rejected;
    // Cleared only if it was off before, so a dialog that was already modal stays modal.
    if (!wasShowModal)
        dialog.setAttribute(Qt::WA_ShowModal, false);
    return dialog.result();
}

} // namespace

int execModal(QDialog& dialog)
{
    return isVirtualTime() ? execModalInVirtualTime(dialog) : dialog.exec();
}

ModalHook setModalHook(ModalHook hook)
{
    ModalHook previous = std::move(modalHook());
    modalHook() = std::move(hook);
    return previous;
}

} // namespace vk
