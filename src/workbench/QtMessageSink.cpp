// The module's message boxes: texts translated by the messages' names, then shown with QMessageBox.
#include "workbench/QtMessageSink.h"

#include "resources/ResourceLibrary.h"
#include "resources/WindowTexts.h"

#include <QMessageBox>

#include <exception>

namespace {

// Error maps to QMessageBox::Critical; None, and any value the switch does not list, falls through
// to NoIcon.
QMessageBox::Icon BoxIcon(MessageSink::Icon icon) {
    switch (icon) {
    case MessageSink::Icon::Information: return QMessageBox::Information;
    case MessageSink::Icon::Question: return QMessageBox::Question;
    case MessageSink::Icon::Warning: return QMessageBox::Warning;
    case MessageSink::Icon::Error: return QMessageBox::Critical;
    case MessageSink::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// Ok, and any value the switch does not list, gives a box with the single Ok button.
QMessageBox::StandardButtons BoxButtons(MessageSink::Buttons buttons) {
    switch (buttons) {
    case MessageSink::Buttons::OkCancel: return QMessageBox::Ok | QMessageBox::Cancel;
    case MessageSink::Buttons::YesNo: return QMessageBox::Yes | QMessageBox::No;
    case MessageSink::Buttons::Ok: break;
    }
    return QMessageBox::Ok;
}

// Takes the int that QMessageBox::exec returns, the standard button pressed. Every value other
// than Ok, Yes and No, Cancel among them, is read as Cancel.
MessageSink::Answer ToAnswer(int button) {
    switch (button) {
    case QMessageBox::Ok: return MessageSink::Answer::Ok;
    case QMessageBox::Yes: return MessageSink::Answer::Yes;
    case QMessageBox::No: return MessageSink::Answer::No;
    default: return MessageSink::Answer::Cancel;
    }
}

// The format of a message in the language in use. The library hands back the name itself when the
// translation lacks it; the Russian format stands in then.
std::string TranslatedFormat(const ResourceLibrary& texts, MessageId id) {
    const char* name = MessageName(id);
    const std::string translated = texts.Translate(kMessageContext, name);
    // The check compares the result with the name itself, so a translation that is identical to
    // the name also counts as missing.
    return translated == name ? MessageFormat(id) : translated;
}

}  // namespace

std::string TranslatedMessage(const ResourceLibrary& texts, const Message& message) {
    std::string text = FillMessage(TranslatedFormat(texts, message.id), message.argument);
    // Reasons are translated recursively and put after the message, each on its own line, depth
    // first. A refused file with one reason therefore gives two lines: the refusal, then why.
    for (const Message& reason : message.reason) text += "\n" + TranslatedMessage(texts, reason);
    return text;
}

MessageSink::Answer QtMessageSink::Show(const Message& message, std::optional<MessageId> caption, Buttons buttons,
                                        Icon icon) {
    // With no caption the box gets an empty title.
    const std::string title = caption ? TranslatedMessage(texts_, *caption) : std::string();
    // The box is a local object, shown over parent_ and destroyed when Show returns.
    QMessageBox box(BoxIcon(icon), QString::fromStdString(title),
                    QString::fromStdString(TranslatedMessage(texts_, message)), BoxButtons(buttons), parent_);
    // exec blocks until the user presses a button.
    return ToAnswer(box.exec());
}

void ShowInternalError(MessageSink& messages) noexcept {
    // The outer try catches whatever Show throws. An exception leaving this noexcept function
    // would call std::terminate.
    try {
        try {
            // Rethrows the exception being handled so that its type can be told apart. Outside a
            // catch block, a bare throw with no active exception calls std::terminate.
            throw;
        } catch (const std::exception& error) {
            // The what() text of a std::exception becomes the argument filled into the
            // InternalError message.
            messages.Show(Message{MessageId::InternalError, error.what()}, std::nullopt, MessageSink::Buttons::Ok,
                          MessageSink::Icon::Error);
        } catch (...) {
            // An exception of any other type gives the InternalError message with no argument.
            messages.Show(MessageId::InternalError, std::nullopt, MessageSink::Buttons::Ok, MessageSink::Icon::Error);
        }
    } catch (...) {}
}
