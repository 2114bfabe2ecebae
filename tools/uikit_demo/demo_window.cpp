/*
 * Builds the gallery main window from the uikit controls and the demo pages, and keeps the zoom
 * view, its toolbar combo, its buttons, a label and the status bar in step. The constructor builds
 * the centre first, because the toolbars built next connect to the zoom view and read its presets.
 * The docking bars are added after that. Toolbar layouts and bar sizes are read back from
 * QSettings as they are built, and written again on close and, for toolbars, after each
 * customization.
 */
#include "demo_window.h"

#include "demo_pages.h"
#include "uikit/caption_bar.h"
#include "uikit/resizable_bar.h"
#include "uikit/splitters.h"
#include "uikit/tavi_dock_bar.h"
#include "uikit/tavi_tab_ctrl.h"
#include "uikit/tavi_toolbar.h"
#include "uikit/zoom_view.h"

#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QSettings>
#include <QStatusBar>
#include <QStyle>
#include <QVBoxLayout>

namespace {

// Makes an action owned by owner, with id as its object name and an icon from the application
// style's standard pixmaps.
QAction* MakeAction(QObject* owner, const char* id, const char* text, QStyle::StandardPixmap icon) {
    auto* action = new QAction(QString::fromUtf8(text), owner);
    action->setObjectName(QString::fromLatin1(id));
    action->setIcon(qApp->style()->standardIcon(icon));
    return action;
}

} // namespace

DemoWindow::DemoWindow(QWidget* parent) : QMainWindow(parent) {
    setWindowTitle(QString::fromUtf8("tavicore-ui 控件一览"));
    // Docking is enabled on the frame before BuildBars adds any bar.
    CTaviDockBar::FrameEnableDocking(this);
    BuildCentre();
    BuildToolbars();
    BuildBars();
    // Shows the starting factor once, since otherwise only the zoomChanged signal sets the label
    // and the status bar.
    ShowZoom(m_zoom->GetZoomFactor());
}

void DemoWindow::BuildToolbars() {
    m_standard = new CTaviToolbar(QString::fromUtf8("标准"), this);
    // Only the first four actions go on the bar below; the help action is given only to the
    // customization list.
    QList<QAction*> buttons{
        MakeAction(m_standard, "new", "新建", QStyle::SP_FileIcon),
        MakeAction(m_standard, "open", "打开", QStyle::SP_DialogOpenButton),
        MakeAction(m_standard, "save", "保存", QStyle::SP_DialogSaveButton),
        MakeAction(m_standard, "print", "打印", QStyle::SP_FileDialogDetailedView),
        MakeAction(m_standard, "help", "帮助", QStyle::SP_DialogHelpButton),
    };
    m_standard->AddButton(buttons[0]);
    m_standard->AddButton(buttons[1]);
    m_standard->AddButton(buttons[2]);
    m_standard->addSeparator();
    auto* printMenu = new QMenu(this);
    printMenu->addAction(QString::fromUtf8("打印预览"));
    printMenu->addAction(QString::fromUtf8("页面设置..."));
    // The print action becomes a button with a drop-down that holds the two menu entries.
    m_standard->AddDropDownButton(buttons[3], printMenu);
    auto* zoomBox = new QComboBox;
    zoomBox->setObjectName("zoomBox");
    zoomBox->setToolTip(QString::fromUtf8("缩放比例"));
    // Adds one entry per preset, as a rounded percent: a preset of 1.5 gives "150%" and 0.333
    // gives "33%".
    for (double f : m_zoom->ZoomPresets())
        zoomBox->addItem(QStringLiteral("%1%").arg(qRound(f * 100)));
    zoomBox->setCurrentIndex(m_zoom->GetPresetIndex());
    // The combo and the view stay in step both ways. Choosing entry i zooms to preset i, and any
    // zoom change, including one from the buttons or actions, selects the preset index the view
    // reports.
    connect(zoomBox, &QComboBox::activated, m_zoom, &CZoomView::ZoomToPreset);
    connect(m_zoom, &CZoomView::zoomChanged, zoomBox,
            [this, zoomBox] { zoomBox->setCurrentIndex(m_zoom->GetPresetIndex()); });
    m_standard->InsertControl(zoomBox);
    m_standard->SetToolBarInfoForCustomization(buttons);
    addToolBar(m_standard);

    m_format = new CTaviToolbarEx(QString::fromUtf8("缩放"), this);
    QAction* in = MakeAction(m_format, "zoomIn", "放大", QStyle::SP_ArrowUp);
    QAction* out = MakeAction(m_format, "zoomOut", "缩小", QStyle::SP_ArrowDown);
    QAction* fit = MakeAction(m_format, "zoomWindow", "适合窗口", QStyle::SP_TitleBarMaxButton);
    QAction* rect = MakeAction(m_format, "zoomRect", "矩形缩放", QStyle::SP_FileDialogContentsView);
    rect->setCheckable(true);
    connect(in, &QAction::triggered, m_zoom, &CZoomView::ZoomIn);
    connect(out, &QAction::triggered, m_zoom, &CZoomView::ZoomOut);
    connect(fit, &QAction::triggered, m_zoom, &CZoomView::ZoomToWindow);
    // While checked, the rectangle action turns the view's rectangle mode on; unchecking it turns
    // the mode off.
    connect(rect, &QAction::toggled, this, [this](bool on) {
        m_zoom->SetZoomMode(on ? CZoomView::ZoomMode::Rectangle : CZoomView::ZoomMode::Off);
    });
    for (QAction* action : {in, out, fit, rect})
        m_format->AddButton(action);
    m_format->SetButtonTextRight(fit, true);
    m_format->SetButtonTextRight(rect, true);
    // With this option only the two buttons marked above show their text at their right.
    m_format->SetTextOption(tavi::ToolbarTextOption::SelectiveRight);
    m_format->SetToolBarInfoForCustomization({in, out, fit, rect});
    addToolBar(m_format);

    // The layouts the user chose last time, if any.
    m_standard->RestoreState();
    // Restored after every button has been added, and saved again each time the user customizes a
    // bar, not only on close.
    m_format->RestoreState();
    connect(m_standard, &CTaviToolbar::customized, this, [this] { m_standard->SaveState(); });
    connect(m_format, &CTaviToolbar::customized, this, [this] { m_format->SaveState(); });
}

void DemoWindow::BuildBars() {
    auto* files = new CResizableBar(QString::fromUtf8("历史报价"), this);
    auto* list = new QListWidget;
    for (const char* name : {"2026-12-01 华文印务.his", "2026-12-05 青禾文化.his",
                             "2026-12-09 明德书局.his", "2026-12-12 远航广告.his"})
        list->addItem(QString::fromUtf8(name));
    files->setWidget(list);
    addDockWidget(Qt::LeftDockWidgetArea, files);

    auto* properties = new CCaptionBar(QString::fromUtf8("属性"), this);
    properties->setWidget(demo::PropertyPanel());
    // 210 lies in the accepted range, so the right-hand bar starts 210 wide when docked at the
    // side and when floating.
    properties->SetDefaultWidth(210);
    addDockWidget(Qt::RightDockWidgetArea, properties);

    QSettings settings;
    // Read after both bars are added, under the same "Demo" prefix that closeEvent writes.
    CResizableBar::LoadAllStates(this, settings, QStringLiteral("Demo"));
}

void DemoWindow::BuildCentre() {
    auto* tabs = m_tabs = new CTaviTabCtrl;
    tabs->addTab(demo::ButtonsPage(), QString::fromUtf8("按钮与链接"));
    tabs->addTab(demo::FlatPage(), QString::fromUtf8("平面外观"));
    tabs->addTab(demo::SheetPage(), QString::fromUtf8("属性页"));
    tabs->AddTabPrompt(QString::fromUtf8("位图按钮、双缓冲绘制和超链接"));
    tabs->AddTabPrompt(QString::fromUtf8("鼠标经过时边框高亮的标准控件"));
    tabs->AddTabPrompt(QString::fromUtf8("随窗口大小重新排列的属性页"));

    m_zoom = demo::ZoomView();
    connect(m_zoom, &CZoomView::zoomChanged, this, &DemoWindow::ShowZoom);
    auto* controls = new QWidget;
    auto* row = new QHBoxLayout(controls);
    row->setContentsMargins(6, 2, 6, 2);
    m_zoomLabel = new QLabel;
    row->addWidget(m_zoomLabel);
    row->addStretch();
    // Each button is bound to a CZoomView slot through a member pointer, so one loop builds all
    // three buttons.
    for (const auto& [caption, slot] :
         std::initializer_list<std::pair<const char*, bool (CZoomView::*)()>>{
             {"缩小", &CZoomView::ZoomOut},
             {"放大", &CZoomView::ZoomIn},
             {"整页", &CZoomView::ZoomToWindow}}) {
        auto* button = new QPushButton(QString::fromUtf8(caption));
        connect(button, &QPushButton::clicked, m_zoom, slot);
        row->addWidget(button);
    }

    auto* centre = new QWidget;
    auto* centreLayout = new QHBoxLayout(centre);
    centreLayout->setContentsMargins(0, 0, 0, 0);
    centreLayout->addWidget(tabs);
    setCentralWidget(centre);

    auto* right = new CVSplitter;
    right->AttachAsAbovePane(m_zoom);
    right->AttachAsBelowPane(controls);
    // Sets minimum heights for the view above and the button row below; the stretch factor gives
    // any extra height to the view.
    right->SetMinHeight(120, 36);
    right->setStretchFactor(0, 1);

    // The splitter takes the tab control's place in the centre.
    auto* split = new CHSplitter;
    split->AttachAsLeftPane(tabs);
    split->AttachAsRightPane(right);
    split->SetMinWidth(260, 220);
    split->setSizes({420, 360});
}

void DemoWindow::ShowZoom(double factor) {
    // A factor of 1.25 gives "125%"; the same text goes to the label under the view and to the
    // status bar.
    const QString text = QString::fromUtf8("缩放: %1%").arg(qRound(factor * 100));
    m_zoomLabel->setText(text);
    statusBar()->showMessage(text);
}

void DemoWindow::ShowPage(int index) {
    m_tabs->setCurrentIndex(index);
}

void DemoWindow::closeEvent(QCloseEvent* event) {
    // Toolbar layouts and bar sizes are written before the base handler runs, so the next start
    // can restore them.
    m_standard->SaveState();
    m_format->SaveState();
    QSettings settings;
    CResizableBar::SaveAllStates(this, settings, QStringLiteral("Demo"));
    QMainWindow::closeEvent(event);
}
