#pragma once
// The main window as the program start makes it: with every other form, through the app root.
#include "app/forms.h"
#include "gameview/mainwindow.h"

#include <memory>

namespace vk::testing {

// The main window together with every other form the program start makes, as the program has
// them; used like a pointer to the main window.
class StartWindow {
public:
    // Makes all forms anew (the old ones go first).
    void make()
    {
        forms_.reset();
        forms_ = std::make_unique<GameForms>();
        forms_->CreateForms({});
        forms_->formmain->setQuitApplication([] {});
    }
    void reset() { forms_.reset(); }
    Tformmain* get() const { return forms_ ? forms_->formmain.get() : nullptr; }
    Tformmain* operator->() const { return get(); }
    Tformmain& operator*() const { return *get(); }
    GameForms& forms() const { return *forms_; }

private:
    std::unique_ptr<GameForms> forms_;
};

} // namespace vk::testing
