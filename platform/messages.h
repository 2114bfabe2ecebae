// The one path for every message box and file dialog of the program. The windows install a
// handler that shows real dialogs; command-line tools get the default handler (the text on
// standard error, the first button as answer); tests install a MessageRecorder.
#pragma once

#include "platform/script.h"

#include <deque>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace varokin {

enum class MessageIcon { Information, Exclamation, Warning };
enum class MessageButtons { Ok, OkCancel, YesNo };
enum class MessageAnswer { Ok, Cancel, Yes, No };

struct MessageRequest {
    std::string text;  // shown as given: callers pass it through ToUiScript
    std::string title; // always "系统提示" in the current interface script
    MessageIcon icon = MessageIcon::Information;
    MessageButtons buttons = MessageButtons::Ok;
};

using MessageHandler = std::function<MessageAnswer(const MessageRequest&)>;

// Shows a message box titled "系统提示" (mapped to the current message script) and returns the
// answer. The default handler writes to standard error and answers Ok or Yes.
MessageAnswer ShowMessage(std::string_view text, MessageIcon icon = MessageIcon::Information,
                          MessageButtons buttons = MessageButtons::Ok);
// Installs a handler; returns the previous one. An empty handler restores the default.
MessageHandler SetMessageHandler(MessageHandler handler);
// The script the title is shown in (the calculator window keeps it in step with its UiScript).
void SetMessageScript(UiScript script);
UiScript MessageScript();

struct FileDialogRequest {
    bool save = false;
    std::string filter;           // e.g. "单价文件 (*.ini)"
    std::string defaultExtension; // without the dot, e.g. "ini"; added when the name has none
    std::string initialName;      // file name or path proposed to the operator
    bool confirmOverwrite = true; // save dialogs ask before replacing a file

    bool operator==(const FileDialogRequest&) const = default;
};
using FileDialogHandler =
    std::function<std::optional<std::filesystem::path>(const FileDialogRequest&)>;

// Asks for a file name; nullopt when cancelled. The default handler cancels.
std::optional<std::filesystem::path> AskFileName(const FileDialogRequest& request);
FileDialogHandler SetFileDialogHandler(FileDialogHandler handler);

// Records every message and file dialog while it lives and answers from scripts; restores the
// previous handlers when destroyed. Without a scripted answer a message gets Ok / Yes and a
// file dialog is cancelled.
class MessageRecorder {
public:
    MessageRecorder();
    ~MessageRecorder();
    MessageRecorder(const MessageRecorder&) = delete;
    MessageRecorder& operator=(const MessageRecorder&) = delete;

    void QueueAnswer(MessageAnswer answer) { m_answers.push_back(answer); }
    void QueueFileName(std::optional<std::filesystem::path> path) {
        m_files.push_back(std::move(path));
    }

    const std::vector<MessageRequest>& Messages() const { return m_messages; }
    const std::vector<FileDialogRequest>& FileDialogs() const { return m_fileDialogs; }
    // The texts of all recorded messages, in order.
    std::vector<std::string> Texts() const;
    void Clear();

private:
    std::deque<MessageAnswer> m_answers;
    std::deque<std::optional<std::filesystem::path>> m_files;
    std::vector<MessageRequest> m_messages;
    std::vector<FileDialogRequest> m_fileDialogs;
    MessageHandler m_previousMessages;
    FileDialogHandler m_previousFiles;
};

} // namespace varokin
