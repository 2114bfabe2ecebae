/*
 * Renders a JobSpec as a single line of text and wraps it into display rows. BuildJobLine appends
 * the form, size, services and plate kind sections, each starting with "｜". The middle comes from
 * AppendSheet or AppendBook depending on IsSingleSheet. WrapJobLine then walks the UTF-8 text one
 * character at a time using DecodeOne, and it measures width with CharWidth.
 */
#include "calcui/logic/job_line.h"

#include "calcui/logic/input_texts.h"
#include "platform/numbers.h"

namespace varokin::calcui {
namespace {

using namespace varokin::pricing;

bool AnyPaper(const PaperChoice& paper) {
    // A paper field below 0 counts as not chosen. The paper is shown as soon as any one of its
    // three fields is chosen.
    return paper.origin >= 0 || paper.weight >= 0 || paper.type >= 0;
}

// The wanted services are joined with "+". The whole section is left out when none is wanted.
void AppendServices(std::string& line, const JobSpec& job) {
    std::string services;
    const auto add = [&](bool wanted, std::string_view name) {
        if (!wanted)
            return;
        if (!services.empty())
            services += "+";
        services += name;
    };
    add(job.doDesign, "版式设计");
    add(job.doPlates, "制版");
    add(job.doPrinting, "印刷装订");
    if (!services.empty())
        line += "｜" + services;
}

std::string Area(std::string_view what, std::int32_t area) {
    // For example, ("烫金", 300) gives "+烫金(面积300 C㎡)".
    return "+" + std::string(what) + "(面积" + FormatInt(area) + " C㎡)";
}

void AppendSheet(std::string& line, const JobSpec& job) {
    std::string sheet;
    if (job.coverColors)
        sheet += std::string(Caption(*job.coverColors)) + "色";
    if (job.lamination != Lamination::None)
        sheet +=
            "+" + std::string(Caption(job.lamination)) + (job.singleSided ? "(单面)" : "(双面)");
    if (job.goldStamping)
        sheet += Area("烫金", job.goldArea);
    if (job.silverStamping)
        sheet += Area("烫银", job.silverArea);
    if (job.sheetFolding)
        sheet += "+折页";
    if (!sheet.empty())
        line += "｜单张:" + sheet;
    if (AnyPaper(job.coverPaper))
        line += "｜用纸:" + PaperWords(job.coverPaper);
}

void AppendBook(std::string& line, const JobSpec& job) {
    std::string cover;
    if (job.coverColors)
        cover += std::string(Caption(*job.coverColors)) + "，";
    if (job.lamination != Lamination::None)
        cover += "+" + std::string(Caption(job.lamination));
    if (job.goldStamping)
        cover += Area("烫金", job.goldArea);
    if (job.silverStamping)
        cover += Area("烫银", job.silverArea);
    if (job.embossing)
        cover += "+凹凸";
    if (job.uv == UvKind::Partial)
        cover += Area("UV", job.uvArea);
    else if (job.uv == UvKind::Full)
        cover += "+满版UV";
    if (!cover.empty())
        line += "｜封面:" + cover;
    if (AnyPaper(job.coverPaper))
        line += "｜封面用纸:" + PaperWords(job.coverPaper);

    const bool multi = job.innerMulti != InnerMultiColors::None;
    const bool mono = job.innerMono != InnerMonoColors::None;
    // The two counts are summed in 64 bits so two large 32-bit counts cannot overflow. For
    // example, 64 + 32 gives "总96P".
    if (multi || mono)
        line += "｜内页:总" + FormatInt(std::int64_t{job.pagesMulti} + job.pagesMono) + "P；";
    if (multi)
        line += std::string(Caption(job.innerMulti)) + "色=" + FormatInt(job.pagesMulti) + "P；";
    if (mono)
        line += std::string(Caption(job.innerMono)) + "色=" + FormatInt(job.pagesMono) + "P，";
    if (job.monoPlateKind)
        line += std::string(Caption(*job.monoPlateKind)) + "，";
    // In the book branch the binding caption is always appended, whether or not a binding was
    // chosen.
    line += Caption(job.binding);
    if (AnyPaper(job.innerPaper))
        line += "｜内页用纸:" + PaperWords(job.innerPaper);
}

// Decodes one UTF-8 character at text[pos]; returns its length (1 for a malformed byte).
std::size_t DecodeOne(std::string_view text, std::size_t pos, char32_t& out) {
    const auto byte = static_cast<unsigned char>(text[pos]);
    std::size_t length = 1;
    // A lead byte of 0xF0 or more means 4 bytes, 0xE0 or more means 3, and 0xC0 or more means 2.
    // Bytes below 0xC0, including stray continuation bytes, are taken one at a time.
    if (byte >= 0xF0)
        length = 4;
    else if (byte >= 0xE0)
        length = 3;
    else if (byte >= 0xC0)
        length = 2;
    // A sequence cut off by the end of the text yields only the lead byte, as width-1 input.
    if (length == 1 || pos + length > text.size()) {
        out = byte;
        return 1;
    }
    // The mask keeps the lead byte's payload bits. 0x7F >> 2 = 0x1F for two bytes, 0x0F for three
    // and 0x07 for four.
    char32_t code = byte & (0x7F >> length);
    for (std::size_t k = 1; k < length; ++k) {
        const auto next = static_cast<unsigned char>(text[pos + k]);
        // On a bad continuation byte only the lead byte is consumed. The following bytes are then
        // decoded on their own on the next calls.
        if ((next & 0xC0) != 0x80) {
            out = byte;
            return 1;
        }
        code = (code << 6) | (next & 0x3F);
    }
    out = code;
    return length;
}

} // namespace

std::string BuildJobLine(const JobSpec& job, bool runShown) {
    std::string line;
    if (job.form)
        line += "｜" + std::string(ProductFormName(*job.form));
    if (job.sizeStandard || job.folio) {
        line += "｜";
        if (job.sizeStandard)
            line += Caption(*job.sizeStandard);
        if (job.folio)
            line += FolioName(*job.folio);
    }
    AppendServices(line, job);
    const bool single = IsSingleSheet(job);
    if (single)
        AppendSheet(line, job);
    else
        AppendBook(line, job);
    if (job.plateKind)
        line += "｜" + std::string(Caption(*job.plateKind));
    // The run is joined with a comma, not a bar, so it stays attached to the plate-kind section.
    if (runShown)
        line += ",印数:" + FormatInt(job.run) + (single ? "份" : "册");
    // A trailing bar closes the last section, but an empty job stays "".
    if (!line.empty())
        line += "｜";
    return line;
}

int CharWidth(char32_t c) {
    // Everything at or above 0x80 counts as 2, including code points that are narrow on screen and
    // malformed bytes at or above 0x80.
    return c < 0x80 ? 1 : 2;
}

std::vector<std::string> WrapJobLine(std::string_view text, int rowWidth, int maxRows) {
    std::vector<std::string> rows;
    std::string row;
    int width = 0;
    // Once maxRows rows are full the loop stops, and the rest of the text is dropped.
    for (std::size_t pos = 0; pos < text.size() && static_cast<int>(rows.size()) < maxRows;) {
        char32_t c = 0;
        const std::size_t length = DecodeOne(text, pos, c);
        row.append(text.substr(pos, length));
        pos += length;
        width += CharWidth(c);
        // The check is ">=", so a wide character can push a row past rowWidth. With rowWidth 100,
        // 99 ASCII characters followed by one Chinese character close the row at width 101.
        if (width >= rowWidth) {
            rows.push_back(std::move(row));
            row.clear();
            width = 0;
        }
    }
    // A partly filled last row is kept only while there is still room under maxRows.
    if (!row.empty() && static_cast<int>(rows.size()) < maxRows)
        rows.push_back(std::move(row));
    return rows;
}

} // namespace varokin::calcui
