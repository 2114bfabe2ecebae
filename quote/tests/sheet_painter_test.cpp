#include "platform/testing/recording_device.h"
#include "quote/sheet_builder.h"
#include "quote/sheet_painter.h"
#include "quote/tests/sample_quotes.h"

#include <QDir>
#include <QFontMetricsF>
#include <QImage>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QTextItem>
#include <gtest/gtest.h>

namespace varokin::quote {
namespace {

using testing_support::RecordingDevice;
using testing_support::RecordingEngine;

// Room for an A4 page at 1200 dpi.
constexpr int kDeviceWidth = 20000;
constexpr int kDeviceHeight = 30000;

QuoteSheetData Sample(const testing::SampleQuote& sample, int layout) {
    SheetMessages messages;
    return BuildQuoteSheet(sample.job, sample.values, sample.typed, layout, messages);
}

const RecordingEngine::Text* FindText(const RecordingEngine& engine, const QString& text) {
    for (const auto& t : engine.texts_)
        if (t.text == text)
            return &t;
    return nullptr;
}

bool HasLine(const RecordingEngine& engine, QLine line) {
    for (const auto& l : engine.lines_)
        if (l.line == line)
            return true;
    return false;
}

// Paper: x · s and y · 0.9 · s truncated, 5-unit lines, 黑体 20 and 宋体 12 with the top-left
// corner of each text at its point.
TEST(SheetPainterTest, PaperScalesAndTruncates) {
    RecordingDevice device(kDeviceWidth, kDeviceHeight);
    const double s = 16.53; // e.g. 9920 device units across A4 over a 600-pixel window
    {
        QPainter painter(&device);
        PaintQuoteSheet(painter, Sample(testing::PaperbackFull(), 1), SheetFields::Drawn,
                        PaperPaint(s), UiScript::Simplified);
    }
    const RecordingEngine& e = device.engine;
    ASSERT_FALSE(e.lines_.empty());
    for (const auto& l : e.lines_)
        EXPECT_EQ(l.pen.width(), 5);
    // Header line (50, 80)-(550, 80): 826.5 -> 826, 80 · 0.9 · 16.53 = 1190.16 -> 1190.
    EXPECT_TRUE(HasLine(e, QLine(826, 1190, 9091, 1190)));

    const auto* title = FindText(e, QStringLiteral("报价单"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font.pointSize(), 20);
    const QFont titleFont = title->font;
    EXPECT_EQ(title->baseline.x(), 4628); // 280 · 16.53 = 4628.4
    EXPECT_EQ(title->baseline.y(), 743 + SheetTextAscent(titleFont, &device)); // 743.85

    // 1234.567元 ends at 380 by the font's measured width: its start plus its advance on the
    // device lands on 380 · s within a device unit (the truncation of the start).
    const auto* amount = FindText(e, QStringLiteral("1234.567元"));
    ASSERT_TRUE(amount);
    EXPECT_EQ(amount->font.pointSize(), 12);
    const double advance =
        QFontMetricsF(amount->font, &device).horizontalAdvance(QStringLiteral("1234.567元"));
    EXPECT_NEAR(amount->baseline.x() + advance, 380 * s, 1.0);
    // y = (273 + 100) · 0.9 · s = 5549.121 -> 5549.
    EXPECT_EQ(amount->baseline.y(), 5549 + SheetTextAscent(amount->font, &device));
    EXPECT_TRUE(FindText(e, QStringLiteral("新华书店年度画册")));
}

// Screen: one unit per pixel, y minus the scroll position, one-pixel lines, 黑体 14 / 宋体 10.
TEST(SheetPainterTest, ScreenScrolls) {
    RecordingDevice device(kDeviceWidth, kDeviceHeight);
    {
        QPainter painter(&device);
        PaintQuoteSheet(painter, Sample(testing::Single(), 1), SheetFields::LeftToEditBoxes,
                        ScreenPaint(120), UiScript::Simplified);
    }
    const RecordingEngine& e = device.engine;
    for (const auto& l : e.lines_)
        EXPECT_EQ(l.pen.width(), 1);
    EXPECT_TRUE(HasLine(e, QLine(50, 80 - 120, 550, 80 - 120)));
    const auto* title = FindText(e, QStringLiteral("报价单"));
    ASSERT_TRUE(title);
    EXPECT_EQ(title->font.pointSize(), 14);
    EXPECT_EQ(title->baseline.y(), -70 + SheetTextAscent(title->font, &device));
    const auto* quoter = FindText(e, QStringLiteral("报价人:"));
    ASSERT_TRUE(quoter);
    EXPECT_EQ(quoter->font.pointSize(), 10);
    EXPECT_EQ(quoter->baseline.x(), 60);
    EXPECT_EQ(quoter->baseline.y(), 733 - 120 + SheetTextAscent(quoter->font, &device));
    EXPECT_FALSE(FindText(e, QStringLiteral("宣传单"))); // typed texts are the edit boxes' job
    // 10 point at 96 dpi is 13.3 pixels; its characters start 0.86 em above the baseline.
    EXPECT_EQ(SheetTextAscent(quoter->font, &device), 11);
    EXPECT_EQ(SheetTextAscent(title->font, &device), 16);
}

// Notes on paper are wrapped by what fits the notes box (x 93 to 550) at print size: every line
// ends inside the frame, no more than three lines, nothing past the 204th character.
TEST(SheetPainterTest, PaperNotesStayInsideTheFrame) {
    const struct {
        const char* name;
        std::string notes;
    } cases[] = {{"68 ideographs",
                  [] {
                      std::string t;
                      for (int i = 0; i < 68; ++i)
                          t += "说";
                      return t;
                  }()},
                 {"250 ideographs",
                  [] {
                      std::string t;
                      for (int i = 0; i < 250; ++i)
                          t += "明";
                      return t;
                  }()},
                 {"250 digits", std::string(250, '7')}};
    for (const auto& c : cases) {
        // A printer at 1200 dpi whose printable width (7.8 inches) spans the 600-pixel window.
        RecordingDevice device(kDeviceWidth, kDeviceHeight, 1200);
        const double s = 1200 * 7.8 / 600;
        QuoteSheetData data = Sample(testing::PaperbackFull(), 1);
        data.typed.notes = c.notes;
        {
            QPainter painter(&device);
            PaintQuoteSheet(painter, data, SheetFields::Drawn, PaperPaint(s), UiScript::Simplified);
        }
        const int notesTop = NotesTop(1, false);
        int lines = 0;
        int characters = 0;
        for (const auto& t : device.engine.texts_) {
            // The date, company and address below the notes start at x 93 too.
            if (t.baseline.x() != static_cast<int>(93 * s) ||
                t.baseline.y() < static_cast<int>(notesTop * 0.9 * s) ||
                t.baseline.y() > static_cast<int>(FooterBase(1, false) * 0.9 * s))
                continue;
            ++lines;
            characters += static_cast<int>(t.text.size());
            const double right =
                t.baseline.x() + QFontMetricsF(t.font, &device).horizontalAdvance(t.text);
            EXPECT_LE(right, 550 * s) << c.name << " line " << lines;
            // Shrunk or not, every line stays above the notes row's bottom line.
            EXPECT_LE(t.baseline.y(), static_cast<int>(NotesBottom(1, false) * 0.9 * s))
                << c.name << " line " << lines;
        }
        EXPECT_GE(lines, 1) << c.name;
        EXPECT_LE(characters, 204) << c.name;
        if (c.notes.size() > 600) { // 250 ideographs: all 204 printable ones, smaller
            EXPECT_EQ(characters, 204) << c.name;
            EXPECT_GT(lines, 3) << c.name;
        }
    }
}

TEST(SheetPainterTest, PrintScaleAgainstTheWindowWidth) {
    EXPECT_DOUBLE_EQ(PrintScale(9920), 9920.0 / 600);
    EXPECT_DOUBLE_EQ(PrintScale(4800, 480), 10);
    EXPECT_DOUBLE_EQ(PrintScale(4800, 0), 1);
}

TEST(SheetPainterTest, ScreenBufferHasTheButtonStrip) {
    const QImage image = RenderScreenSheet(Sample(testing::PaperbackFull(), 1), QSize(600, 700), 0,
                                           QColor(212, 208, 200), SheetFields::LeftToEditBoxes,
                                           UiScript::Simplified);
    ASSERT_EQ(image.size(), QSize(600, 700));
    EXPECT_EQ(image.pixelColor(5, 5), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(300, 699), QColor(212, 208, 200));
    EXPECT_EQ(image.pixelColor(300, 650), QColor(212, 208, 200));
    EXPECT_EQ(image.pixelColor(300, 649), QColor(Qt::white));
    EXPECT_EQ(image.pixelColor(300, 80), QColor(Qt::black)); // the header's first line
}

// Pictures for a person to look at (not compared): every layout of a book and a sheet, on
// screen and as paper at twice the screen's size.
TEST(SheetPainterTest, RendersEveryLayoutToPng) {
    const QString folder = QStringLiteral(VAROKIN_QUOTE_PNG_DIR);
    ASSERT_TRUE(QDir().mkpath(folder));
    const struct {
        const char* name;
        testing::SampleQuote sample;
    } samples[] = {{"paperback", testing::PaperbackFull()},
                   {"hardcover", testing::Hardcover()},
                   {"single", testing::Single()},
                   {"design-only", testing::DesignOnly()}};
    for (const auto& [name, sample] : samples) {
        for (int layout = 1; layout <= 3; ++layout) {
            const QuoteSheetData data = Sample(sample, layout);
            const QImage screen =
                RenderScreenSheet(data, QSize(600, 1000), 0, QColor(236, 233, 216),
                                  SheetFields::LeftToEditBoxes, UiScript::Simplified);
            const QString base = folder + QStringLiteral("/%1-layout%2").arg(name).arg(layout);
            EXPECT_TRUE(screen.save(base + QStringLiteral("-screen.png")));

            const double s = 2.0;
            QImage paper(static_cast<int>(600 * s), static_cast<int>(1000 * 0.9 * s),
                         QImage::Format_RGB32);
            paper.fill(Qt::white);
            // The resolution at which 600 · s pixels span an A4 page's printable width (about
            // 7.8 inches), so that the fonts keep their size on paper relative to the sheet.
            const double dpi = 600 * s / 7.8;
            paper.setDotsPerMeterX(static_cast<int>(dpi / 0.0254));
            paper.setDotsPerMeterY(static_cast<int>(dpi / 0.0254));
            {
                QPainter painter(&paper);
                PaintQuoteSheet(painter, data, SheetFields::Drawn, PaperPaint(s),
                                UiScript::Simplified);
            }
            EXPECT_TRUE(paper.save(base + QStringLiteral("-paper.png")));
        }
    }
}

} // namespace
} // namespace varokin::quote
