/*
 * Builds the pages of the widget demo, each returned as a new widget that owns its children
 * through its layouts. ButtonsPage shows CTaviButton with three generated faces, a button pointed
 * at a missing bitmap, a Swatch painted through CBufferDC, and three CLinkLabel variants. FlatPage
 * puts a form inside a CGroupCtrl that a check box switches, then installs the flat look on the
 * whole page. SheetPage pairs a spin control with a button that opens a modal CTaviPropSheet
 * filled by FillPriceSheet. ZoomView draws a quote sheet as a graphics scene at half zoom, and
 * PropertyPanel combines a group, a spin control and a mail link.
 */
#include "demo_pages.h"

#include "uikit/described_font.h"
#include "uikit/flat_look.h"
#include "uikit/group_ctrl.h"
#include "uikit/link_label.h"
#include "uikit/offscreen_dc.h"
#include "uikit/tavi_button.h"
#include "uikit/tavi_prop_sheet.h"
#include "uikit/tavi_spin_button.h"
#include "uikit/zoom_view.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGraphicsRectItem>
#include <QGraphicsScene>
#include <QGraphicsSimpleTextItem>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QLinearGradient>
#include <QPainter>
#include <QPushButton>
#include <QRadioButton>
#include <QSlider>
#include <QSpinBox>
#include <QVBoxLayout>

namespace demo {
namespace {

// A rounded face in one colour, as a skin bitmap would be.
QPixmap Face(const QColor& top, const QColor& bottom, QSize size = QSize(96, 32)) {
    QPixmap pixmap(size);
    // The transparent fill keeps the corners outside the rounded rectangle see-through; the 0.5
    // offset and the size minus one keep the 1-pixel outline inside the pixmap.
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    QLinearGradient gradient(0, 0, 0, size.height());
    gradient.setColorAt(0, top);
    gradient.setColorAt(1, bottom);
    painter.setBrush(gradient);
    painter.setPen(bottom.darker(130));
    painter.drawRoundedRect(QRectF(0.5, 0.5, size.width() - 1, size.height() - 1), 7, 7);
    return pixmap;
}

// A swatch painted through CBufferDC: the gradient and the grid reach the screen in one piece.
class Swatch : public QWidget {
public:
    Swatch() { setMinimumSize(180, 48); }

protected:
    void paintEvent(QPaintEvent*) override {
        // All painting goes through buffer->, and the window colour is handed to the buffer as its
        // background, so per the class comment the picture reaches the screen in one piece.
        CBufferDC buffer(this, palette().color(QPalette::Window));
        QLinearGradient gradient(0, 0, width(), 0);
        gradient.setColorAt(0, QColor(0, 120, 215));
        gradient.setColorAt(1, QColor(230, 80, 40));
        buffer->fillRect(rect().adjusted(0, 0, -1, -1), gradient);
        buffer->setPen(QColor(255, 255, 255, 90));
        // Lines start at x 12 and repeat every 12 pixels, so the left edge gets none; at the
        // minimum width of 180 that gives lines at 12 through 168, fourteen in all.
        for (int x = 12; x < width(); x += 12)
            buffer->drawLine(x, 0, x, height());
        buffer->setPen(Qt::white);
        buffer->drawText(rect(), Qt::AlignCenter, QString::fromUtf8("CBufferDC 双缓冲绘制"));
    }
};

} // namespace

QWidget* ButtonsPage() {
    auto* page = new QWidget;
    auto* layout = new QGridLayout(page);

    auto* title = new QLabel(QString::fromUtf8("位图按钮 (普通 / 热点 / 按下)"));
    CDescribedFont titleFont;
    // The description string lists face, size and weight separated by commas: here 黑体, 11 and 700.
    titleFont.CreateFromText(QString::fromUtf8("黑体,11,700"));
    title->setFont(titleFont);
    layout->addWidget(title, 0, 0, 1, 3);

    const struct {
        const char* caption;
        QColor top;
        QColor bottom;
    } faces[] = {
        {"算价格", QColor(255, 196, 92), QColor(230, 126, 34)},
        {"报价单", QColor(120, 190, 255), QColor(41, 128, 185)},
        {"退出", QColor(235, 235, 235), QColor(170, 170, 170)},
    };
    int column = 0;
    for (const auto& face : faces) {
        auto* button = new CTaviButton(QString::fromUtf8(face.caption));
        // The three faces are normal, hot (top lightened by 15%) and pressed (gradient reversed),
        // in the order of the title above.
        button->SetBitmaps(Face(face.top, face.bottom), Face(face.top.lighter(115), face.bottom),
                           Face(face.bottom, face.top));
        button->SetFontColor(Qt::white);
        button->SetTextFont(QString::fromUtf8("宋体"), 10, true);
        // column++ places the three buttons in columns 0, 1 and 2 of row 1.
        layout->addWidget(button, 1, column++);
    }
    // A bitmap that is not there: the button keeps the plain look and its colours.
    auto* plain = new CTaviButton(QString::fromUtf8("无位图"));
    plain->LoadBitmaps("missing.bmp");
    plain->SetBackColor(QColor(255, 248, 220));
    plain->SetFontColor(QColor(160, 40, 0));
    plain->SetButtonDef(true);
    layout->addWidget(plain, 2, 0);

    // The swatch spans columns 1 and 2 of row 2, beside the plain button.
    layout->addWidget(new Swatch, 2, 1, 1, 2);

    auto* web = new CLinkLabel(QString::fromUtf8("访问网站: www.example.com"));
    web->SetURL("https://www.example.com");
    auto* visited = new CLinkLabel(QString::fromUtf8("已访问的链接"));
    visited->SetVisited(true);
    auto* missing = new CLinkLabel(QString::fromUtf8("打开不存在的文件 (显示错误)"));
    missing->SetURL("/nonexistent/报价单.his");
    layout->addWidget(web, 3, 0, 1, 3);
    layout->addWidget(visited, 4, 0, 1, 3);
    layout->addWidget(missing, 5, 0, 1, 3);
    // Stretch on the empty row 6 pushes every row above it to the top.
    layout->setRowStretch(6, 1);
    return page;
}

QWidget* FlatPage() {
    auto* page = new QWidget;
    auto* outer = new QVBoxLayout(page);
    auto* use = new QCheckBox(QString::fromUtf8("启用纸张设置"));
    use->setChecked(true);
    outer->addWidget(use);
    auto* group = new CGroupCtrl(QString::fromUtf8("纸张"));
    auto* form = new QFormLayout(group);
    auto* origin = new QComboBox;
    origin->addItems({QString::fromUtf8("国产纸"), QString::fromUtf8("进口纸")});
    auto* weight = new QComboBox;
    weight->setEditable(true);
    weight->addItems({"80g", "105g", "128g", "157g"});
    auto* name = new QLineEdit(QString::fromUtf8("铜版纸"));
    auto* address = new QLineEdit;
    // The mask takes four groups of three digits with "_" as the blank, so the text is given
    // zero-padded to fill each group.
    address->setInputMask("000.000.000.000;_");
    address->setText("192.168.001.020");
    auto* date = new QDateEdit(QDate(2026, 12, 13));
    auto* run = new QSpinBox;
    run->setRange(0, 100000);
    run->setValue(3000);
    auto* waste = new QSlider(Qt::Horizontal);
    waste->setValue(35);
    auto* coated = new QCheckBox(QString::fromUtf8("覆膜"));
    coated->setChecked(true);
    auto* matte = new QRadioButton(QString::fromUtf8("哑膜"));
    matte->setChecked(true);
    auto* gloss = new QRadioButton(QString::fromUtf8("光膜"));
    form->addRow(QString::fromUtf8("产地:"), origin);
    form->addRow(QString::fromUtf8("克重:"), weight);
    form->addRow(QString::fromUtf8("纸名:"), name);
    form->addRow(QString::fromUtf8("打印机:"), address);
    form->addRow(QString::fromUtf8("交货:"), date);
    form->addRow(QString::fromUtf8("印数:"), run);
    form->addRow(QString::fromUtf8("损耗:"), waste);
    auto* finish = new QHBoxLayout;
    finish->addWidget(coated);
    finish->addWidget(matte);
    finish->addWidget(gloss);
    form->addRow(QString::fromUtf8("后道:"), finish);
    auto* apply = new QPushButton(QString::fromUtf8("应用"));
    form->addRow(QString(), apply);
    // Only direct children are taken. The form layout has reparented into group its row widgets,
    // the caption labels that addRow creates and the check box and radio buttons of the nested
    // finish layout.
    for (QWidget* control : group->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly))
        group->AttachAsChild(control);
    group->BindWithControl(use);
    // Toggling the check box passes its checked state to the group's child-enable slot.
    QObject::connect(use, &QCheckBox::toggled, group, &CGroupCtrl::EnableChildWidnows);
    outer->addWidget(group);
    outer->addStretch();
    // Install gets the page root only after every control above is in its tree.
    CFlatLookManager::GetCtrlManager()->Install(page);
    return page;
}

// Adds one page per entry, each a form holding a single double spin box with range 0 to 100000
// that starts at the listed price.
void FillPriceSheet(CTaviPropSheet& sheet) {
    const struct {
        const char* title;
        const char* unit;
        double price;
    } pages[] = {{"设计", "设计单价 (元/P):", 30},
                 {"制版", "制版单价 (元/P):", 12},
                 {"印刷", "印刷单价 (元/色令):", 45}};
    for (const auto& p : pages) {
        auto* page = new QWidget;
        auto* form = new QFormLayout(page);
        auto* price = new QDoubleSpinBox;
        price->setRange(0, 100000);
        price->setValue(p.price);
        form->addRow(QString::fromUtf8(p.unit), price);
        sheet.AddPage(page, QString::fromUtf8(p.title));
    }
}

QWidget* SheetPage() {
    auto* page = new QWidget;
    auto* layout = new QFormLayout(page);
    auto* spin = new CTaviSpinButtonCtrl;
    spin->SetRange32(1000, 1);
    spin->SetPos32(16);
    layout->addRow(QString::fromUtf8("开数:"), spin);
    auto* open = new QPushButton(QString::fromUtf8("打开属性页..."));
    layout->addRow(QString(), open);
    // page is the context object, so the connection ends with the page. The sheet lives on the
    // stack as a child of page and exec blocks, so it is destroyed when the dialog closes.
    QObject::connect(open, &QPushButton::clicked, page, [page] {
        CTaviPropSheet sheet(QString::fromUtf8("单价设置"), page);
        FillPriceSheet(sheet);
        sheet.OnSize(420, 280);
        sheet.exec();
    });
    return page;
}

CZoomView* ZoomView() {
    auto* view = new CZoomView;
    QGraphicsScene* scene = view->scene();
    scene->setSceneRect(0, 0, 595, 842); // an A4 page at 72 dpi
    scene->setBackgroundBrush(QColor(128, 128, 128));
    // The white page rectangle covers the scene rect, and the grey background brush shows wherever
    // the view reaches beyond it.
    scene->addRect(scene->sceneRect(), QPen(Qt::black), Qt::white);
    auto* heading = scene->addSimpleText(QString::fromUtf8("报 价 单"));
    QFont big(QString::fromUtf8("黑体"), 28);
    heading->setFont(big);
    // Centres the heading: half of what is left of the 595-wide page after the text's width.
    heading->setPos((595 - heading->boundingRect().width()) / 2, 40);
    const char* rows[] = {"设计费", "制版费", "印刷费", "后加工", "材料费", "其他", "税金", "合计"};
    QFont cell(QString::fromUtf8("宋体"), 12);
    for (int i = 0; i < 8; ++i) {
        // Rows are 36 high from y 130, so row 7 spans 382 to 418. The line at x 240 divides label
        // from amount, and the amounts are (i + 1) * 137, e.g. 8 * 137 = 1096 元 in the last row.
        const qreal y = 130 + i * 36;
        scene->addRect(60, y, 475, 36, QPen(Qt::black));
        scene->addLine(240, y, 240, y + 36, QPen(Qt::black));
        auto* label = scene->addSimpleText(QString::fromUtf8(rows[i]));
        label->setFont(cell);
        label->setPos(80, y + 9);
        auto* amount =
            scene->addSimpleText(QString::number((i + 1) * 137) + QString::fromUtf8(" 元"));
        amount->setFont(cell);
        amount->setPos(260, y + 9);
    }
    // Shows the 595 x 842 page at half size, about 298 x 421 in view pixels.
    view->ZoomTo(0.5);
    return view;
}

QWidget* PropertyPanel() {
    auto* panel = new QWidget;
    auto* layout = new QVBoxLayout(panel);
    auto* group = new CGroupCtrl(QString::fromUtf8("客户"));
    auto* form = new QFormLayout(group);
    form->addRow(QString::fromUtf8("单位:"), new QLineEdit(QString::fromUtf8("华文印务")));
    form->addRow(QString::fromUtf8("联系人:"), new QLineEdit(QString::fromUtf8("王经理")));
    auto* copies = new CTaviSpinButtonCtrl;
    copies->SetRange32(1, 9);
    copies->SetPos32(2);
    form->addRow(QString::fromUtf8("份数:"), copies);
    layout->addWidget(group);
    auto* mail = new CLinkLabel(QString::fromUtf8("发送邮件"));
    mail->SetURL("mailto:shop@example.com");
    mail->SetUnderline(false);
    layout->addWidget(mail);
    layout->addStretch();
    return panel;
}

} // namespace demo
