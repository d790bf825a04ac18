#pragma once
// Modal dialogs. Every dialog that the programs run modally goes through execModal(), so that
// tests in virtual time (clock.h) can drive it: the dialog is shown, a test hook scripts it
// (fills fields, clicks, closes it at once or arms a timer that closes it later), and the
// scheduler runs timers and messages until the dialog is closed. Dialogs are run from timer
// handlers and from inside waits, and may open further dialogs: all of this nests.
#include <functional>

class QDialog;

namespace vk {

// Runs the dialog modally and returns its result (a QDialog::DialogCode or the value given to
// done(); Rejected when the dialog was deleted while open).
// Real time: QDialog::exec(). Virtual time: shows the dialog modally, calls the modal hook
// with it and handles messages and timers until it is hidden; throws std::logic_error when
// nothing is left that could ever close it.
int execModal(QDialog& dialog);

using ModalHook = std::function<void(QDialog&)>;

// Virtual time: called with every dialog that execModal() has just shown. An empty hook
// removes it. Returns the hook it replaces.
ModalHook setModalHook(ModalHook hook);

// Installs a modal hook for its lifetime and puts the previous one back afterwards.
class ScopedModalHook {
public:
    explicit ScopedModalHook(ModalHook hook) : previous_(setModalHook(std::move(hook))) {}
    ~ScopedModalHook() { setModalHook(std::move(previous_)); }
    ScopedModalHook(const ScopedModalHook&) = delete;
    ScopedModalHook& operator=(const ScopedModalHook&) = delete;

private:
    ModalHook previous_;
};

} // namespace vk
