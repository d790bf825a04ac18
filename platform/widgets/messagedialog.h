#pragma once
// Message boxes as dialogs on the screen: the box service of every program with windows.
#include "platform/msgbox.h"

#include <memory>

class QMessageBox;
class QWidget;

namespace vk {

// The dialog that the dialog service shows for a request, not yet shown (tests look at it).
std::unique_ptr<QMessageBox> makeMessageBoxDialog(const MessageBoxRequest& request, QWidget* parent = nullptr);

// Boxes are shown as dialogs from now on, unless a log file is named (VK_MSGBOX_LOG) or a test
// service is set. Every program with windows calls it once its application object is made.
void installMessageBoxDialogs();

} // namespace vk
