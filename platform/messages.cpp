/*
 * Routes every message box and file dialog through one process-wide handler each, kept in
 * function-local statics created on first use. ShowMessage and AskFileName call the installed
 * handler, or else fall back to standard error with the first button's answer, or to a cancel. The
 * Set functions swap a handler in and hand back the old one, and MessageRecorder uses that pair to
 * install recording handlers in its constructor and restore the previous ones in its destructor,
 * so recorders nest when destroyed in reverse order.
 */
#include "platform/messages.h"

#include <cstdio>

namespace varokin {
namespace {

// The message path is one per process, like the system's message box it stands in for.
MessageHandler& CurrentMessageHandler() {
    static MessageHandler handler;
    return handler;
}
FileDialogHandler& CurrentFileDialogHandler() {
    static FileDialogHandler handler;
    return handler;
}
UiScript g_messageScript = UiScript::Simplified;

// The first button's answer: Yes for YesNo, Ok for Ok and OkCancel.
MessageAnswer DefaultAnswer(MessageButtons buttons) {
    return buttons == MessageButtons::YesNo ? MessageAnswer::Yes : MessageAnswer::Ok;
}

} // namespace

MessageAnswer ShowMessage(std::string_view text, MessageIcon icon, MessageButtons buttons) {
    MessageRequest request;
    request.text = std::string(text);
    // Mapped at call time, so a SetMessageScript call changes the title of the next message.
    request.title = ToUiScript("系统提示", g_messageScript);
    request.icon = icon;
    request.buttons = buttons;
    // An empty std::function tests false, which is how an empty handler passed to
    // SetMessageHandler brings back the standard-error fallback.
    if (auto& handler = CurrentMessageHandler())
        return handler(request);
    std::fprintf(stderr, "%s: %s\n", request.title.c_str(), request.text.c_str());
    return DefaultAnswer(buttons);
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    auto previous = std::move(CurrentMessageHandler());
    CurrentMessageHandler() = std::move(handler);
    return previous;
}

void SetMessageScript(UiScript script) {
    g_messageScript = script;
}
UiScript MessageScript() {
    return g_messageScript;
}

std::optional<std::filesystem::path> AskFileName(const FileDialogRequest& request) {
    if (auto& handler = CurrentFileDialogHandler())
        return handler(request);
    return std::nullopt;
}

FileDialogHandler SetFileDialogHandler(FileDialogHandler handler) {
    auto previous = std::move(CurrentFileDialogHandler());
    CurrentFileDialogHandler() = std::move(handler);
    return previous;
}

MessageRecorder::MessageRecorder() {
    // The lambdas capture this, so the recorder must outlive every dialog raised while it is
    // installed; queued answers are consumed front first, one per message, then the default
    // applies.
    m_previousMessages = SetMessageHandler([this](const MessageRequest& request) {
        m_messages.push_back(request);
        if (m_answers.empty())
            return DefaultAnswer(request.buttons);
        MessageAnswer answer = m_answers.front();
        m_answers.pop_front();
        return answer;
    });
    m_previousFiles = SetFileDialogHandler(
        [this](const FileDialogRequest& request) -> std::optional<std::filesystem::path> {
            m_fileDialogs.push_back(request);
            if (m_files.empty())
                return std::nullopt;
            auto path = std::move(m_files.front());
            m_files.pop_front();
            return path;
        });
}

MessageRecorder::~MessageRecorder() {
    SetMessageHandler(std::move(m_previousMessages));
    SetFileDialogHandler(std::move(m_previousFiles));
}

std::vector<std::string> MessageRecorder::Texts() const {
    std::vector<std::string> texts;
    for (const auto& m : m_messages)
        texts.push_back(m.text);
    return texts;
}

void MessageRecorder::Clear() {
    m_messages.clear();
    m_fileDialogs.clear();
    m_answers.clear();
    m_files.clear();
}

} // namespace varokin
