// Message boxes of the module shown with QMessageBox, modal over a parent window, in the language of
// the resource library in use.
#pragma once

#include "base/MessageSink.h"
#include "resources/ResourceLibrary.h"

#include <string>
#include <utility>

class QWidget;

// A message of the module in the language of texts: the translation of its name filled with its
// argument, then its reason's on a line of its own; the Russian text of a message whose name the
// translation lacks or when none is loaded.
std::string TranslatedMessage(const ResourceLibrary& texts, const Message& message);

class QtMessageSink : public MessageSink {
public:
    // parent may be null; it and texts must outlive the sink.
    QtMessageSink(QWidget* parent, const ResourceLibrary& texts) : parent_(parent), texts_(texts) {}
    Answer Show(const Message& message, std::optional<MessageId> caption, Buttons buttons, Icon icon) override;

private:
    QWidget* parent_;
    const ResourceLibrary& texts_;
};

// Shows the exception being handled (call it only inside a catch block) on messages as an internal
// error of the module; a failure of the box itself is swallowed, as nothing is left to tell it to.
void ShowInternalError(MessageSink& messages) noexcept;

// Runs work and shows an exception leaving it on messages as an internal error of the module, so that
// none reaches the host's event loop or crosses its C interface. False when work threw. work is taken
// as it is, not wrapped in a std::function: the wrapping could allocate, and throw, before the guard.
template <typename Work>
bool ShowingFailures(MessageSink& messages, Work&& work) noexcept {
    try {
        std::forward<Work>(work)();
        return true;
    } catch (...) {
        ShowInternalError(messages);
    }
    return false;
}
