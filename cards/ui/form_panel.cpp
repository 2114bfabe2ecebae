/*
 * Builds the card form from FormFieldTable and fixed label, radio and combo specs. Each place is
 * converted from dialog units to window pixels and then shifted by the panel origin. Each widget's
 * change signal becomes FieldEdited, FemaleChanged or TargetGroupChanged. SetValues and
 * SetTargetGroups raise m_filling while they fill, so filling from code is not reported as an
 * edit. Captions are kept with their simplified text so SetScript can redo them.
 */
#include "cards/ui/form_panel.h"

#include "cards/ui/prompt_edit.h"
#include "platform/qt/fonts.h"

#include <QButtonGroup>

namespace varokin::cardui {
namespace {

constexpr int kBaseX = 7;  // pixels per 4 horizontal dialog units
constexpr int kBaseY = 13; // pixels per 8 vertical dialog units

QString Ui(std::string_view text, UiScript script) {
    return QString::fromStdString(ToUiScript(text, script));
}

} // namespace

// Scales each unit by 7/4 or 13/8 and rounds to nearest by adding half the divisor first. For
// example, x = 10 gives (70 + 2) / 4 = 18 and y = 10 gives (130 + 4) / 8 = 16.
QPoint DialogToPixels(int x, int y) {
    return {(x * kBaseX + 2) / 4, (y * kBaseY + 4) / 8};
}

// Converts both corners and takes the size as their difference, so two rectangles sharing an edge
// in dialog units also share it in pixels, with no rounding gap.
QRect DialogToPixels(const DialogRect& r) {
    const QPoint topLeft = DialogToPixels(r.x, r.y);
    const QPoint bottomRight = DialogToPixels(r.x + r.width, r.y + r.height);
    return {topLeft, QSize(bottomRight.x() - topLeft.x(), bottomRight.y() - topLeft.y())};
}

// at is in window pixels; subtracting m_origin makes it panel-local. m_captions keeps the
// string_view, so text must outlive the panel.
QLabel* CFormPanel::Caption(std::string_view text, QPoint at, UiScript script) {
    auto* label = new QLabel(Ui(text, script), this);
    label->move(at - m_origin);
    label->adjustSize();
    label->setAttribute(Qt::WA_TranslucentBackground);
    m_captions.push_back({label, text});
    return label;
}

CFormPanel::CFormPanel(QPoint panelOrigin, UiScript script, QWidget* parent)
    : QWidget(parent), m_origin(panelOrigin) {
    QFont font = FaceFont(QStringLiteral("宋体"), 9);
    setFont(font);
    for (const FormFieldPlace& row : FormFieldTable()) {
        if (!row.caption.empty())
            Caption(row.caption, DialogToPixels(row.captionX, row.captionY), script);
        const QRect place = DialogToPixels(row.edit).translated(-m_origin);
        // The Describe row gets the multi-line memo, and its m_edits slot stays null (the array is
        // zero-initialised). That is why SetValues handles Describe apart and
        // Edit(FormField::Describe) returns null.
        if (row.field == FormField::Describe) {
            m_memo = new CPromptMemo(this, row.limit);
            m_memo->setGeometry(place);
            connect(m_memo, &QPlainTextEdit::textChanged, this, [this] {
                if (!m_filling)
                    emit FieldEdited(FormField::Describe, m_memo->toPlainText().toStdString());
            });
            continue;
        }
        auto* edit = new CPromptEdit(this, row.limit);
        edit->setGeometry(place);
        m_edits[static_cast<int>(row.field)] = edit;
        const FormField field = row.field;
        // field is copied into the lambda because row refers into the table and the slot runs long
        // after the loop. The slot is connected after CPromptEdit's own limit slot, so it reads
        // the already cut text.
        connect(edit, &QLineEdit::textChanged, this, [this, edit, field] {
            if (!m_filling)
                emit FieldEdited(field, edit->text().toStdString());
        });
    }
    for (const FormLabelSpec* marker : {&kYearMarker, &kMonthMarker, &kDayMarker})
        Caption(marker->text, DialogToPixels(marker->rect.x, marker->rect.y), script);

    auto* sexes = new QButtonGroup(this);
    m_male = new QRadioButton(Ui(kMaleRadio.text, script), this);
    m_female = new QRadioButton(Ui(kFemaleRadio.text, script), this);
    // Each radio grows two pixels above and below and six to the right of its dialog rectangle.
    m_male->setGeometry(
        DialogToPixels(kMaleRadio.rect).translated(-m_origin).adjusted(0, -2, 6, 2));
    m_female->setGeometry(
        DialogToPixels(kFemaleRadio.rect).translated(-m_origin).adjusted(0, -2, 6, 2));
    sexes->addButton(m_male);
    sexes->addButton(m_female);
    // The button group is exclusive, so checking one radio unchecks the other. Only female's
    // toggled is watched, because it fires on every switch in either direction.
    m_male->setChecked(true);
    connect(m_female, &QRadioButton::toggled, this, [this](bool on) {
        if (!m_filling)
            emit FemaleChanged(on);
    });

    m_groupCaption = Caption(kGroupCaption.text,
                             DialogToPixels(kGroupCaption.rect.x, kGroupCaption.rect.y), script);
    m_combo = new QComboBox(this);
    const QRect comboPlace = DialogToPixels(kGroupCombo).translated(-m_origin);
    // The height is fixed at 22 pixels whatever the dialog rectangle's height.
    m_combo->setGeometry(comboPlace.x(), comboPlace.y(), comboPlace.width(), 22);
    // clear, addItem and setCurrentIndex in SetTargetGroups also fire this signal, and m_filling
    // hides those.
    connect(m_combo, &QComboBox::currentIndexChanged, this, [this](int entry) {
        if (!m_filling)
            emit TargetGroupChanged(entry);
    });

    // The notice stays hidden until SetNotice shows it.
    m_notice = new QLabel(this);
    m_notice->setGeometry(
        DialogToPixels(kSameNameNotice).translated(-m_origin).adjusted(0, -2, 20, 2));
    m_notice->setStyleSheet(QStringLiteral("color: rgb(255,0,0); background: transparent;"));
    m_notice->hide();

    // The Name field's focus signals are forwarded without their nonEmpty argument.
    CPromptEdit* name = Edit(FormField::Name);
    connect(name, &CPromptEdit::FocusLost, this, [this] { emit NameFocusLost(); });
    connect(name, &CPromptEdit::FocusGained, this, [this] { emit NameFocusGained(); });
}

void CFormPanel::SetValues(const FormValues& values) {
    m_filling = true;
    for (int i = 0; i < kFormFieldCount; ++i) {
        const QString text = QString::fromStdString(values.texts[static_cast<std::size_t>(i)]);
        if (static_cast<FormField>(i) == FormField::Describe) {
            // Text is set only when it differs, so unchanged fields keep their cursor, selection
            // and undo history. The fields' own limit slots still run on a set, because m_filling
            // does not block them.
            if (m_memo->toPlainText() != text)
                m_memo->setPlainText(text);
        } else if (m_edits[i]->text() != text) {
            m_edits[i]->setText(text);
        }
    }
    (values.female ? m_female : m_male)->setChecked(true);
    m_filling = false;
}

void CFormPanel::SetTargetGroups(const std::vector<std::string>& names, int selected,
                                 bool visible) {
    m_filling = true;
    m_combo->clear();
    for (const std::string& name : names)
        m_combo->addItem(QString::fromStdString(name));
    // selected -1 leaves no entry current.
    m_combo->setCurrentIndex(selected);
    m_filling = false;
    m_combo->setVisible(visible);
    m_groupCaption->setVisible(visible);
}

void CFormPanel::SetNotice(const std::string& text, bool visible) {
    m_notice->setText(QString::fromStdString(text));
    m_notice->setVisible(visible);
}

void CFormPanel::SetScript(UiScript script) {
    for (const CaptionText& caption : m_captions) {
        caption.label->setText(Ui(caption.text, script));
        // adjustSize is needed because a caption's width can change with the script.
        caption.label->adjustSize();
    }
    m_male->setText(Ui(kMaleRadio.text, script));
    m_female->setText(Ui(kFemaleRadio.text, script));
}

void CFormPanel::FocusName(bool selectAll) {
    CPromptEdit* name = Edit(FormField::Name);
    name->setFocus();
    if (selectAll)
        name->selectAll();
}

} // namespace varokin::cardui
