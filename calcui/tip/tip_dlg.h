// The first-run tip: a modeless note, offered once per start while the operator has not asked
// to stop it, telling them to set their own unit prices before quoting. It shows res/clew.bmp,
// blinks a red frame around the price panel of that picture, and stores the operator's
// "do not show again" choice when it closes.
#pragma once

#include "calcui/grid_message.h"
#include "platform/script.h"

#include <QDialog>
#include <QImage>
#include <QRect>
#include <QSize>
#include <QTimer>
#include <filesystem>
#include <string>
#include <string_view>

class QCheckBox;
class QLabel;
class QPushButton;

namespace varokin {

// The tip's built-in texts (simplified; shown through ToUiScript).
inline constexpr std::string_view kTipTitle = "温馨提示";
inline constexpr std::string_view kTipText = "尊敬的用户，正式使用“Varokin”前，请先根据贵公司价格体"
                                             "系“设置单价”。本系统初始单价只具参考价值。";
inline constexpr std::string_view kTipNeverAgainCaption = "以后不再弹出该提示窗口";
inline constexpr std::string_view kTipCloseCaption = "关闭";

// What the tip is shown for.
struct TipOptions {
    std::filesystem::path dataRoot;      // userinfo/ is below it; empty: varokin::DataRoot()
    std::string profileName;             // the operator profile; names userinfo/<profile>.ini
    std::filesystem::path programFolder; // res/clew.bmp is below it; empty: ProgramFolder()
    UiScript script = UiScript::Simplified;
    // Told {WindowMessage::FirstRunTipChoice, 1 ticked / 0 unticked} when the tip closes, after the
    // choice was stored; null tells nobody. It must outlive the tip (the calculator window, its
    // parent).
    GridMessageSink* sink = nullptr;
};

// dataRoot/userinfo/<profile>.ini of the options (the defaults filled in).
std::filesystem::path TipSettingsFile(const TipOptions& options);

class CTipDlg : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBlinkIntervalMs = 700;
    // Where the picture is painted, and the blinking rectangle (106, 104)-(255, 182) with its
    // right and bottom edges exclusive, as a window rectangle is given.
    static constexpr QPoint kPictureOrigin{40, 30};
    static constexpr QRect kHighlightRect{106, 104, 255 - 106, 182 - 104};
    static constexpr int kHighlightPenWidth = 4;
    // The window size when res/clew.bmp is missing or unreadable (the tip still shows its text).
    static constexpr QSize kFallbackSize{480, 300};

    // A hidden tip sized to the picture, with the blink timer running. Shown by the caller (or
    // by ShowFirstRunTipIfWanted), modeless; it deletes itself when closed.
    explicit CTipDlg(const TipOptions& options, QWidget* parent = nullptr);

    // Re-captions the title, text, check box and button; the same script again changes nothing.
    void SetScript(UiScript script);
    UiScript Script() const { return m_script; }

    // The check box "以后不再弹出该提示窗口" (unticked at first) and the button "关闭".
    QCheckBox* NeverAgainBox() const { return m_neverAgain; }
    QPushButton* CloseButton() const { return m_close; }
    QLabel* TextLabel() const { return m_text; }

    // True in the phase in which the red frame is drawn (off at first).
    bool HighlightShown() const { return m_highlightShown; }
    const QTimer& BlinkTimer() const { return m_blink; }
    // The picture as loaded; null when res/clew.bmp is missing.
    const QImage& Picture() const { return m_picture; }

    // Centres the tip over parent's window, or on the screen without a parent.
    void CentreOver(QWidget* parent);

public slots:
    // One tick of the blink timer: the frame is drawn or erased, alternately.
    void Blink();
    // Closing, however it happens (关闭, the title bar, Escape), stores the choice first.
    void done(int result) override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void Retranslate();
    QString Ui(std::string_view text) const;

    TipOptions m_options;
    UiScript m_script;
    QImage m_picture;
    QLabel* m_text = nullptr;
    QCheckBox* m_neverAgain = nullptr;
    QPushButton* m_close = nullptr;
    QTimer m_blink;
    bool m_highlightShown = false;
    bool m_choiceStored = false;
};

// Offers the tip: when the profile's flag is not "1", creates the tip, centres it over parent
// and shows it modeless. Returns the shown tip, or null when the operator asked not to see it
// again. A tip of parent that is still open is returned instead of opening a second one. The
// tip deletes itself when closed: keep the pointer in a QPointer.
CTipDlg* ShowFirstRunTipIfWanted(QWidget* parent, const TipOptions& options);

} // namespace varokin
