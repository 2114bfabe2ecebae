// The gallery window: toolbars, docking bars, splitters, tabs, buttons, a link, a zoom view and
// the flat look, all from tavicore-ui, wired to each other so that they can be tried.
#pragma once

#include <QMainWindow>

class CZoomView;
class CTaviToolbar;
class CTaviToolbarEx;
class CTaviTabCtrl;
class QLabel;

class DemoWindow : public QMainWindow {
    Q_OBJECT
public:
    // Builds the whole gallery.
    explicit DemoWindow(QWidget* parent = nullptr);

    // The tab of the flat look page.
    static constexpr int kFlatPage = 1;
    // Shows the tab index of the centre.
    void ShowPage(int index);
    // The standard toolbar (its customization dialog is drawn for the screenshots).
    CTaviToolbar* StandardToolbar() const { return m_standard; }

protected:
    // Keeps the toolbar layouts and bar sizes for the next start.
    void closeEvent(QCloseEvent* event) override;

private:
    void BuildToolbars();
    void BuildBars();
    void BuildCentre();
    void ShowZoom(double factor);

    CTaviToolbar* m_standard = nullptr;
    CTaviToolbarEx* m_format = nullptr;
    CZoomView* m_zoom = nullptr;
    CTaviTabCtrl* m_tabs = nullptr;
    QLabel* m_zoomLabel = nullptr;
};
