/*
 * Turns a QuoteSheetData into a SheetPicture of grid lines and positioned texts: the title, the
 * header, the job block, then one of three cost layouts with its footer, and last the typed texts,
 * which are added only when fields are Drawn. Canvas is the one place where texts are mapped to
 * the interface script and stored. SheetDrawer picks positions from the product form, the layout
 * and the content flags. Vertical positions hang off the cost-grid top (270 or 210) and the footer
 * base of each layout, and the window also uses these. Typed texts are shrunk and wrapped into
 * their cells by FitText using the caller's width measure, and are elided when even the smallest
 * scale is too large.
 */
#include "quote/sheet_layout.h"

#include "quote/sheet_format.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace varokin::quote {
namespace {

constexpr int kLeft = 50;
constexpr int kRight = 550;
// Room kept between a typed text and the line or text after it.
constexpr double kCellGap = 3;

// The UTF-8 characters of a text; CR LF, CR and LF each become one blank.
std::vector<std::string> Characters(std::string_view text) {
    std::vector<std::string> characters;
    for (std::size_t i = 0; i < text.size();) {
        if (text[i] == '\r' || text[i] == '\n') {
            // A CR LF pair is treated as one break, so it yields one blank rather than two.
            i += text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            characters.emplace_back(" ");
            continue;
        }
        const auto lead = static_cast<unsigned char>(text[i]);
        // The length comes from the lead byte: below 0x80 it is one byte, 0xE0..0xEF three, 0xF0
        // and above four, and any other byte two.
        std::size_t length = lead < 0x80 ? 1 : lead >= 0xF0 ? 4 : lead >= 0xE0 ? 3 : 2;
        // A sequence cut off at the end of the text is kept short, so the substring never reaches
        // past the end.
        length = std::min(length, text.size() - i);
        characters.emplace_back(text.substr(i, length));
        i += length;
    }
    return characters;
}

// The first count characters of a text (a line break counts as one, and becomes a blank).
std::string FirstCharacters(std::string_view text, std::size_t count) {
    std::string kept;
    std::size_t taken = 0;
    for (const std::string& character : Characters(text)) {
        // taken is counted before the check. With count 0 nothing is kept; with count 3 the loop
        // stops on the fourth character.
        if (taken++ == count)
            break;
        kept += character;
    }
    return kept;
}

// The top of the cost grid: 270 for a book, 210 for a single sheet (no inner-page rows).
int GridBase(bool singleSheet) {
    return singleSheet ? 210 : 270;
}

// Greedy wrap of characters into lines no wider than room (full-size widths); stops after
// maxLines lines, the last holding everything left.
std::vector<std::string> Wrap(const std::vector<std::string>& characters, double room,
                              const SheetTextWidth& width, std::size_t maxLines) {
    // The result starts with one empty line, so an empty text gives one empty line rather than
    // none.
    std::vector<std::string> lines(1);
    double lineWidth = 0;
    for (const std::string& character : characters) {
        const double w = width(character, SheetFont::Body);
        // A line breaks only when it already holds a character, so a character wider than room
        // still gets a line. Once maxLines lines exist, everything left piles onto the last one.
        // FitText passes fit + 1, so more than fit lines signals overflow.
        if (lines.size() < maxLines && !lines.back().empty() && lineWidth + w > room) {
            lines.emplace_back();
            lineWidth = 0;
        }
        lines.back() += character;
        lineWidth += w;
    }
    return lines;
}

// How many lines of a cell fit its height at a scale.
std::size_t LinesThatFit(const TextCell& cell, double scale) {
    const double height = cell.bottom - cell.top;
    // The first line needs kTextHeight and each further line needs lineStep, both at full size,
    // hence the division by the scale and the floor(room / lineStep) + 1 below. The small epsilons
    // keep an exact fit from being lost to rounding.
    const double room = height / scale - kTextHeight;
    if (room < -1e-9)
        return 0;
    return static_cast<std::size_t>(std::floor(room / cell.lineStep + 1e-9)) + 1;
}

// Collects the picture; every text goes through the interface script once, here.
class Canvas {
public:
    // The Canvas keeps references to the picture and to the width function, so both must outlive
    // it; LayoutQuoteSheet keeps all three in one scope.
    Canvas(SheetPicture& picture, UiScript script, const SheetTextWidth& width)
        : m_picture(picture), m_script(script), m_width(width) {}

    void Line(int x1, int y1, int x2, int y2) { m_picture.lines.push_back({x1, y1, x2, y2}); }
    void HLine(int y, int x1 = kLeft, int x2 = kRight) { Line(x1, y, x2, y); }
    void VLine(int x, int y1, int y2) { Line(x, y1, x, y2); }

    void Text(double x, double y, std::string_view text, SheetFont font = SheetFont::Body) {
        // Empty texts add no entry, so callers can pass optional texts without checking them.
        if (text.empty())
            return;
        m_picture.texts.push_back({x, y, font, ToUiScript(text, m_script)});
    }
    // A text that ends at rightEdge.
    void RightText(std::string_view text, double y, double rightEdge, double unitWidth) {
        if (text.empty())
            return;
        std::string shown = ToUiScript(text, m_script);
        // The text is measured after it has been mapped to the script. Without a measure, its
        // width is estimated in units of unitWidth.
        const double x = m_width ? rightEdge - m_width(shown, SheetFont::Body)
                                 : RightAlignedX(shown, rightEdge, unitWidth);
        m_picture.texts.push_back({x, y, SheetFont::Body, std::move(shown)});
    }
    void Amount(std::string_view text, int y) { RightText(text, y, kAmountRight, kAmountUnit); }
    void Subtotal(std::string_view text, int y) {
        RightText(text, y, kSubtotalRight, kSubtotalUnit);
    }

    // A typed text at (x, y) that must end before right: as it is when it fits (or when there
    // is no measure), else fitted into its row.
    void RowText(double x, int y, double right, std::string_view text) {
        // Without a measure nothing can be fitted, so the text is drawn at full size even if it
        // runs past right.
        if (!m_width) {
            Text(x, y, text);
            return;
        }
        Fitted(ToUiScript(text, m_script), RowCell(x, y, right));
    }
    // A text already in the interface script, fitted into cell.
    void Fitted(const std::string& shown, const TextCell& cell) {
        if (shown.empty())
            return;
        const FittedText fitted = FitText(shown, cell, m_width);
        // The step and the block height shrink with the scale, so the lines stay evenly spaced. A
        // centred cell puts the middle of the block at the middle of the cell.
        const double step = cell.lineStep * fitted.scale;
        const double block =
            (static_cast<double>(fitted.lines.size()) - 1) * step + kTextHeight * fitted.scale;
        double y = cell.centred ? cell.top + (cell.bottom - cell.top - block) / 2 : cell.top;
        for (const std::string& line : fitted.lines) {
            // An empty line adds no entry but still advances y, so the lines after it keep their
            // places.
            if (!line.empty())
                m_picture.texts.push_back({cell.left, y, SheetFont::Body, line, fitted.scale});
            y += step;
        }
    }
    // Where the last text drawn starts (the left end of a right-aligned amount).
    double LastTextX() const { return m_picture.texts.empty() ? 0 : m_picture.texts.back().x; }

    const SheetTextWidth& Width() const { return m_width; }

private:
    SheetPicture& m_picture;
    UiScript m_script;
    const SheetTextWidth& m_width;
};

class SheetDrawer {
public:
    // G is the cost-grid top and T the text row 3 units below it, the same as CostTextBase. Both
    // are fixed for the whole drawing.
    SheetDrawer(const QuoteSheetData& data, SheetFields fields, Canvas& canvas, UiScript script)
        : m_script(script), d(data), v(data.values), w(data.whole), m_fields(fields), c(canvas),
          m_single(data.IsSingleSheet()), G(CostGridBase(data)), T(G + 3) {}

    void Title() { c.Text(280, 50, "报价单", SheetFont::Title); }

    void Header() {
        // The header grid has four 20-unit rows from 80 to 160. Every caption and value is drawn 3
        // units below its row's top line.
        for (int y = 80; y <= 160; y += 20)
            c.HLine(y);
        for (int x : {50, 150, 550})
            c.VLine(x, 80, 160);
        for (int x : {300, 380})
            c.VLine(x, 100, 140);
        for (int x : {250, 430})
            c.VLine(x, 120, 140);
        // With no product form only the empty grid is drawn. Captions need a product form; values
        // also need a complete header.
        if (d.productForm == kNoProductForm)
            return;
        c.Text(73, 83, "业务名称");
        c.Text(73, 103, "联 系 人");
        c.Text(310, 103, "联系电话");
        c.Text(73, 123, "产品形式");
        c.Text(260, 123, "开度");
        c.Text(390, 123, "印数");
        c.Text(73, 143, "制作内容");
        if (!d.header.complete)
            return;
        c.Text(160, 123, d.header.productForm);
        c.Text(310, 123, d.header.size);
        if (d.content.printing)
            c.Text(450, 123, d.header.printRun);
        c.Text(160, 143, d.header.content);
    }

    void Job() {
        // These side lines start at 139, inside the header's last row, so the header box and the
        // job box join.
        c.VLine(kLeft, 139, 165);
        c.VLine(kRight, 139, 165);
        // A single sheet's box is 40 units high (165..205) and holds only the sheet's colour/paper
        // row and process row. A book's box is 100 units high (165..265) and adds two inner-page
        // rows and the inner process row.
        if (m_single) {
            c.HLine(165);
            c.HLine(205);
            c.VLine(kLeft, 165, 205);
            c.VLine(kRight, 165, 205);
            c.HLine(185, 150);
            c.VLine(150, 165, 205);
            c.VLine(200, 165, 205);
            c.VLine(300, 165, 185);
            c.VLine(350, 165, 185);
        } else {
            c.HLine(165);
            c.HLine(265);
            c.VLine(kLeft, 165, 265);
            c.VLine(kRight, 165, 265);
            c.HLine(205);
            for (int y : {185, 225, 245})
                c.HLine(y, 150);
            c.VLine(150, 165, 265);
            c.VLine(200, 165, 205);
            c.VLine(200, 245, 265);
            c.VLine(220, 205, 245);
            for (int x : {300, 350}) {
                c.VLine(x, 165, 185);
                c.VLine(x, 205, 245);
            }
        }
        // The grid is always drawn. The texts need both a product form and a complete job block.
        if (d.productForm == kNoProductForm || !d.job.complete)
            return;
        const SheetJobTexts& j = d.job;
        c.Text(73, 168, m_single ? "单    张" : "封    面");
        c.Text(160, 168, "颜色");
        c.Text(210, 168, j.coverColor);
        c.Text(310, 168, "用纸");
        c.Text(360, 168, j.coverPaper);
        c.Text(160, 188, "工艺");
        c.Text(210, 188, j.coverProcess);
        // A single sheet stops after its own rows, and its inner texts are not used.
        if (m_single)
            return;
        c.Text(73, 208, "内    页");
        InnerRow(208, j.multiLabel, j.multiPages);
        InnerRow(228, j.monoLabel, j.monoPages);
        c.Text(160, 248, "工艺");
        c.Text(210, 248, j.innerProcess);
    }

    // Cost block and footer; false when no layout is chosen.
    bool CostsAndFooter() {
        // A layout outside 1..3 draws neither a cost block nor a footer; LayoutQuoteSheet records
        // this as noLayout.
        if (d.layout < kFirstLayout || d.layout > kLastLayout)
            return false;
        // These stubs bridge the gap from the job box to the cost grid: for a book from 264 to 270
        // (the box ends at 265), for a single sheet from 204 to 210 (the box ends at 205).
        c.VLine(kLeft, G - 6, G);
        c.VLine(kRight, G - 6, G);
        if (d.layout == 1)
            Layout1();
        else if (d.layout == 2)
            Layout2();
        else
            Layout3();
        Footer(FooterBase(d.layout, m_single));
        return true;
    }

    // Each typed text stays in its cell: it ends before the next grid line or caption (the
    // signature box for the footer's long texts), with kCellGap to spare.
    void TypedTexts() {
        const SheetTypedTexts& t = d.typed;
        // Each right limit is the next vertical line or caption less kCellGap. For example, the
        // contact must end before the 联系电话 column at 300.
        c.RowText(160, 83, kRight - kCellGap, t.businessName);
        c.RowText(160, 103, 300 - kCellGap, t.contact);
        c.RowText(390, 103, kRight - kCellGap, t.contactTel);
        // F is -1 without a layout; then only the three header texts are drawn, because no footer
        // and no notes area exist.
        const int F = FooterBase(d.layout, m_single);
        if (F < 0)
            return;
        // The date, company, address and email rows run beside the signature box (360..550, from
        // F+20 to F+100), so they must end before its left side.
        constexpr double kSignatureLeft = 360;
        c.RowText(108, F, 180 - kCellGap, t.quoter);
        c.RowText(213, F, 310 - kCellGap, t.quoterTel);
        c.RowText(343, F, 440 - kCellGap, t.fax);
        c.RowText(473, F, kRight - kCellGap, t.postcode);
        c.RowText(93, F + 20, kSignatureLeft - kCellGap, t.date);
        c.RowText(93, F + 40, kSignatureLeft - kCellGap, t.company);
        c.RowText(93, F + 60, kSignatureLeft - kCellGap, t.address);
        c.RowText(123, F + 80, kSignatureLeft - kCellGap, t.email);
        const int top = NotesTop(d.layout, m_single);
        // Measured in the script the paper shows; the lines are mapped again by Text (a no-op).
        const std::string notes = ToUiScript(t.notes, m_script);
        // Without a measure, NotesLines splits the notes into lines, drawn 20 units apart from the
        // top of the notes area.
        if (!c.Width()) {
            int y = top;
            for (const std::string& line : NotesLines(notes)) {
                c.Text(kNotesLeft, y, line);
                y += 20;
            }
            return;
        }
        TextCell area;
        area.left = kNotesLeft;
        area.right = kNotesLeft + kNotesWidth;
        area.top = top;
        area.bottom = NotesBottom(d.layout, m_single);
        area.lineStep = 20;
        area.centred = false;
        // The notes are first cut to kNotesMaxCharacters. They are then shrunk and wrapped into
        // the area from NotesTop to NotesBottom, and elided if they are still too long.
        c.Fitted(FirstCharacters(notes, kNotesMaxCharacters), area);
    }

private:
    bool Drawn() const { return m_fields == SheetFields::Drawn; }

    void InnerRow(int y, const std::string& label, const std::string& pages) {
        if (label.empty())
            return;
        c.Text(160, y, label);
        c.Text(230, y, pages);
        c.Text(310, y, "用纸");
        c.Text(360, y, d.job.innerPaper);
    }

    // An amount that the window edits in layout 1: on screen only its unit is drawn, after the
    // edit box that shows the number.
    void EditableAmount(double value, int y, double unitWidth = kAmountUnit) {
        // In Drawn mode the full amount text is drawn; otherwise only 元 is drawn, ending at the
        // same right edge.
        c.RightText(Drawn() ? AmountText(value) : std::string("元"), y, kAmountRight, unitWidth);
    }

    void Subtotal(int y, std::int64_t whole) {
        c.Text(410, y, "小计");
        c.Subtotal(WholeAmountText(whole), y);
    }

    void TotalRow(int y) {
        c.Text(70, y, "      合计");
        c.Amount(WholeAmountText(w.total), y);
        c.Text(410, y, "单价");
        c.Subtotal(UnitPriceText(d), y);
    }

    void OtherRow(int y, bool editable) {
        // The same signed text is used for the amount and the subtotal, so a positive amount shows
        // as "+25元" in both columns.
        const std::string text = OtherAmountText(w.other);
        c.Text(70, y, "其他项目费");
        if (editable && !Drawn())
            c.Amount("元", y);
        else
            c.Amount(text, y);
        // This is read before any later text is pushed. It bounds the description so that it ends
        // kCellGap before the amount starts.
        const double amountLeft = c.LastTextX();
        c.Text(410, y, "小计");
        c.Subtotal(text, y);
        // In layout 1 the window shows the description in an edit box.
        if (!editable || Drawn())
            c.RowText(190, y, amountLeft - kCellGap, d.typed.otherDescription);
    }

    void TaxRow(int y, bool editable) {
        const std::string text = WholeAmountText(w.tax);
        c.Text(70, y, "      税费");
        if (editable && !Drawn())
            c.Amount("元", y);
        else
            c.Amount(text, y);
        c.Text(410, y, "小计");
        c.Subtotal(text, y);
    }

    // A work row of layout 1: a single sheet shows its total, a book its cover and inner
    // amounts on two rows. The amounts appear only when the work is part of the job.
    void WorkRow(int y, std::string_view caption, bool present, double total, double cover,
                 double inner, std::int64_t whole) {
        // The caption, the subtotal and the 封面/内页 labels are drawn even when the work is absent,
        // so every row keeps its labels.
        c.Text(70, y, caption);
        Subtotal(y, whole);
        if (!m_single) {
            c.Text(190, y, "封面:");
            c.Text(190, y + 20, "内页:");
        }
        if (!present)
            return;
        if (m_single) {
            EditableAmount(total, y);
        } else {
            EditableAmount(cover, y);
            EditableAmount(inner, y + 20);
        }
    }

    void Layout1() {
        // The layout 1 grid is 500 units: the heading row, three two-row work blocks (20..140),
        // the post-press rows (140..320), materials (320..380), the other, tax and total rows, and
        // the notes area (440..500).
        c.VLine(kLeft, G, G + 500);
        c.VLine(kRight, G, G + 500);
        for (int dy : {0, 20, 60, 100, 140, 320, 380, 400, 420, 440, 500})
            c.HLine(G + dy);
        for (int x : {150, 400, 450})
            c.VLine(x, G + 20, G + 440);

        c.Text(280, T, "费用明细");
        WorkRow(T + 20, "版式设计费", d.content.design, v.DesignTotal, v.DesignCover, v.DesignInner,
                w.design);
        WorkRow(T + 60, "    制版费", d.content.plates, v.PlateTotal, v.PlateCover, v.PlateInner,
                w.plate);
        WorkRow(T + 100, "    印工费", d.content.printing, v.PrintTotal, v.PrintCover, v.PrintInner,
                w.print);

        c.Text(70, T + 140, "  后工序费");
        Subtotal(T + 140, w.postPress);
        if (d.content.printing) {
            int y = T + 140;
            for (PostPressItem item : kPostPressOrder) {
                // At most nine items are listed, because y runs from T+140 to T+300 in steps of
                // 20. Later items are skipped, while the subtotal is still drawn from w.postPress.
                if (!d.postPress.Has(item) || y > T + 300)
                    continue;
                c.Text(190, y, PostPressCaption(item, d.postPress.goldFoil));
                EditableAmount(PostPressCost(v, item), y);
                y += 20;
            }
        }

        c.Text(70, T + 320, "    材料费");
        Subtotal(T + 320, w.material);
        if (d.content.printing) {
            // A single sheet's material cells are estimated with the narrower subtotal unit.
            const double unit = m_single ? kSubtotalUnit : kAmountUnit;
            c.Text(160, T + 320, SheetPlatesText(d));
            EditableAmount(v.PlateCost, T + 320, unit);
            c.Text(160, T + 340, SheetCoverPaperText(d));
            EditableAmount(v.CoverPaperCost, T + 340, unit);
            // A book adds its inner paper row at T+360, the third row of the 60-unit material
            // block.
            if (!m_single) {
                c.Text(160, T + 360, SheetInnerPaperText(d));
                EditableAmount(v.InnerPaperCost, T + 360, unit);
            }
        }

        OtherRow(T + 380, true);
        TaxRow(T + 400, true);
        TotalRow(T + 420);
        c.Text(60, T + 440, "说明");
    }

    void Layout2() {
        c.VLine(kLeft, G, G + 340);
        c.VLine(kRight, G, G + 340);
        // Lines every 20 units up to G+200 enclose the heading, the five category rows, the other,
        // tax and total rows, and one empty row. The notes area runs from there to G+340.
        for (int i = 0; i <= 10; ++i)
            c.HLine(G + 20 * i);
        c.HLine(G + 340);
        for (int x : {150, 400, 450})
            c.VLine(x, G + 20, G + 180);

        c.Text(280, T, "费用明细");
        const struct {
            std::string_view caption;
            double total;
            std::int64_t whole;
        } rows[] = {
            {"版式设计费", v.DesignTotal, w.design},
            {"    制版费", v.PlateTotal, w.plate},
            {"    印工费", v.PrintTotal, w.print},
            {"  后工序费", v.PostPressTotal, w.postPress},
            {"    材料费", v.MaterialTotal, w.material},
        };
        int y = T + 20;
        for (const auto& row : rows) {
            c.Text(70, y, row.caption);
            c.Amount(AmountText(row.total), y);
            Subtotal(y, row.whole);
            y += 20;
        }
        // Outside layout 1 the window edits no amounts, so the amount and the description are both
        // drawn.
        OtherRow(T + 120, false);
        TaxRow(T + 140, false);
        TotalRow(T + 160);
        c.Text(60, T + 200, "说明");
    }

    void Layout3() {
        c.VLine(kLeft, G, G + 200);
        c.VLine(kRight, G, G + 200);
        // Only the total row (G..G+20) and the 说明 row are ruled. The notes run from G+40 to G+200.
        for (int dy : {0, 20, 40, 200})
            c.HLine(G + dy);
        for (int x : {150, 400, 450})
            c.VLine(x, G, G + 20);
        TotalRow(T);
        c.Text(60, T + 40, "说明");
    }

    void Footer(int F) {
        c.Text(60, F, "报价人:");
        c.Text(180, F, "电话:");
        c.Text(310, F, "传真:");
        c.Text(440, F, "邮编:");
        c.Text(60, F + 20, "日期:");
        c.Text(60, F + 40, "公司:");
        c.Text(60, F + 60, "地址:");
        c.Text(60, F + 80, "电子邮件:");
        c.Text(380, F + 30, "报价人签名:");
        // The signature box covers rows F+20 to F+100 on the right, under the caption 报价人签名.
        c.HLine(F + 20, 360, 550);
        c.HLine(F + 100, 360, 550);
        c.VLine(360, F + 20, F + 100);
        c.VLine(550, F + 20, F + 100);
    }

    UiScript m_script;
    const QuoteSheetData& d;
    const pricing::QuoteResult& v;
    const WholeYuan& w;
    SheetFields m_fields;
    Canvas& c;
    bool m_single;
    int G;
    int T;
};

} // namespace

TextCell RowCell(double x, int y, double right) {
    // The 20-unit row around a full-size line drawn 3 units below its top, less a unit at each
    // end so that smaller lines keep off the grid lines; the one line stays centred at y. Two
    // lines sit a little closer than the font's height (the glyphs do not fill it).
    constexpr double kRowTextStep = 13;
    // For the header row at y = 83, the cell spans 81..99, inside the grid row 80..100.
    return {x, right, y - 2.0, y + 16.0, kRowTextStep, true};
}

FittedText FitText(std::string_view utf8, const TextCell& cell, const SheetTextWidth& width) {
    const std::vector<std::string> characters = Characters(utf8);
    // Without a measure nothing can be wrapped. The characters are joined back into one full-scale
    // line, with line breaks already turned into blanks, and the text is never marked as elided.
    if (!width) {
        std::string joined;
        for (const std::string& character : characters)
            joined += character;
        return {{joined}, 1.0, false};
    }
    const double room = cell.right - cell.left;
    constexpr double kScaleStep = 0.05;
    // The scales tried are 1.0, 0.95 and so on down to kMinTextScale. The max keeps the last step
    // from going below that minimum when the range is not a whole number of steps.
    const int steps = static_cast<int>(std::lround((1.0 - kMinTextScale) / kScaleStep));
    for (int step = 0; step <= steps; ++step) {
        const double scale = std::max(kMinTextScale, 1.0 - kScaleStep * step);
        const std::size_t fit = LinesThatFit(cell, scale);
        // A cell too short for even one line at this scale is skipped, since a smaller scale may
        // still fit.
        if (fit == 0)
            continue;
        // The width is room / scale in full-size units, because the measure gives full-size
        // widths. Asking for fit + 1 lines shows any overflow without wrapping all the rest.
        std::vector<std::string> lines = Wrap(characters, room / scale, width, fit + 1);
        if (lines.size() <= fit)
            return {std::move(lines), scale, false};
    }
    const double scale = kMinTextScale;
    // At the smallest scale at least one line is kept, even when the cell is too short, so
    // something is always drawn.
    const std::size_t fit = std::max<std::size_t>(1, LinesThatFit(cell, scale));
    std::vector<std::string> lines = Wrap(characters, room / scale, width, fit + 1);
    // Lines beyond fit are dropped; the last kept line will then make room for the elision mark.
    lines.resize(fit);
    // The last line gives up characters until the elision mark fits after it.
    std::vector<std::string> last = Characters(lines.back());
    const double elision = width(kElision, SheetFont::Body);
    double lastWidth = 0;
    for (const std::string& character : last)
        lastWidth += width(character, SheetFont::Body);
    // Characters are removed from the end until the line plus the elision mark fits. If none fit,
    // the line is the elision mark alone.
    while (!last.empty() && lastWidth + elision > room / scale) {
        lastWidth -= width(last.back(), SheetFont::Body);
        last.pop_back();
    }
    lines.back().clear();
    for (const std::string& character : last)
        lines.back() += character;
    lines.back() += kElision;
    return {std::move(lines), scale, true};
}

int NotesBottom(int layout, bool singleSheet) {
    // The notes area ends at the bottom of the grid. For a book in layout 2 that is 270 + 340 =
    // 610; for a single sheet, 210 + 340 = 550.
    static constexpr std::array<int, 3> kBelowGrid{500, 340, 200};
    if (layout < kFirstLayout || layout > kLastLayout)
        return -1;
    return GridBase(singleSheet) + kBelowGrid[static_cast<size_t>(layout - 1)];
}

// The width estimate is in half-width units: an ASCII byte counts 1, any other lead byte 2, and
// continuation bytes nothing. For example, "12元" gives 4.
int EstimatedUnits(std::string_view utf8) {
    int units = 0;
    for (char ch : utf8) {
        const auto byte = static_cast<unsigned char>(ch);
        if (byte < 0x80)
            units += 1;
        else if ((byte & 0xC0) != 0x80) // the lead byte of a multi-byte character
            units += 2;
    }
    return units;
}

double RightAlignedX(std::string_view utf8, double rightEdge, double unitWidth) {
    // For example, "1234元" is 6 units wide, so it starts at rightEdge - 6 × unitWidth.
    return rightEdge - EstimatedUnits(utf8) * unitWidth;
}

int CostGridBase(const QuoteSheetData& data) {
    return GridBase(data.IsSingleSheet());
}

int CostTextBase(const QuoteSheetData& data) {
    return CostGridBase(data) + 3;
}

int FooterBase(int layout, bool singleSheet) {
    // For a book in layout 1 the footer starts at 793; a single sheet moves it up to 733.
    static constexpr std::array<int, 3> kBookFooter{793, 633, 493};
    if (layout < kFirstLayout || layout > kLastLayout)
        return -1;
    // Without inner-page rows everything below the job block sits 60 units higher.
    return kBookFooter[static_cast<size_t>(layout - 1)] - (singleSheet ? 60 : 0);
}

int NotesTop(int layout, bool singleSheet) {
    // For a book the notes start at 793 - 80 = 713 in layout 1, 633 - 160 = 473 in layout 2 and
    // 493 - 180 = 313 in layout 3. Each is 3 units below the 说明 row's top line (G+440, G+200,
    // G+40).
    static constexpr std::array<int, 3> kAboveFooter{80, 160, 180};
    const int F = FooterBase(layout, singleSheet);
    return F < 0 ? -1 : F - kAboveFooter[static_cast<size_t>(layout - 1)];
}

// With a measure, a line breaks before the character that would make it wider than kNotesWidth;
// without one, after every 68 characters. In both cases characters beyond kNotesMaxCharacters and
// lines beyond kNotesMaxLines are dropped without an elision mark.
std::vector<std::string> NotesLines(std::string_view notes, const SheetTextWidth& width) {
    constexpr std::size_t kEstimatedLineLength = 68;
    std::vector<std::string> lines;
    std::string line;
    std::size_t inLine = 0; // characters in line
    std::size_t taken = 0;  // characters taken from notes
    double lineWidth = 0;
    for (const std::string& character : Characters(notes)) {
        if (taken++ == kNotesMaxCharacters)
            break;
        const double w = width ? width(character, SheetFont::Body) : 0;
        const bool full =
            width ? inLine > 0 && lineWidth + w > kNotesWidth : inLine == kEstimatedLineLength;
        if (full) {
            lines.push_back(std::move(line));
            // Returning once the list is full drops the character that would start the next line
            // and everything after it.
            if (lines.size() == kNotesMaxLines)
                return lines;
            line.clear();
            inLine = 0;
            lineWidth = 0;
        }
        line += character;
        ++inLine;
        lineWidth += w;
    }
    // An empty text gives no lines at all. A leftover line is added only while there is still room
    // for it.
    if (!line.empty() && lines.size() < kNotesMaxLines)
        lines.push_back(std::move(line));
    return lines;
}

SheetPicture LayoutQuoteSheet(const QuoteSheetData& data, SheetFields fields, UiScript script,
                              const SheetTextWidth& width) {
    SheetPicture picture;
    // These reserve sizes only set the starting capacity; the picture grows past them if needed.
    picture.lines.reserve(96);
    picture.texts.reserve(112);
    Canvas canvas(picture, script, width);
    SheetDrawer drawer(data, fields, canvas, script);
    drawer.Title();
    drawer.Header();
    drawer.Job();
    picture.noLayout = !drawer.CostsAndFooter();
    // Typed texts are added only in Drawn mode; otherwise they are left to the window's edit
    // boxes.
    if (fields == SheetFields::Drawn)
        drawer.TypedTexts();
    return picture;
}

} // namespace varokin::quote
