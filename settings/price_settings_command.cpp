/*
 * Stores a confirmed price table. Its values are carried into the live table through a flat value
 * array, and the live table then saves itself to the profile's price file. The save result decides
 * which message, if any, the operator sees and which outcome is returned.
 */
#include "settings/price_settings_command.h"

#include "platform/atomic_file.h"
#include "platform/messages.h"
#include "pricing/profile.h"

#include <array>
#include <string>

namespace varokin::settings {

PriceSaveOutcome ApplyConfirmedPrices(pricing::PriceTable& table,
                                      const pricing::PriceTable& confirmed,
                                      std::string_view profileName, UiScript script,
                                      const std::filesystem::path& dataRoot) {
    std::array<double, pricing::kPriceValueCount> values;
    confirmed.CopyOut(values);
    table.CopyIn(values);
    // The live table is already updated at this point, so a failed write still leaves the new
    // prices in use for this run.
    const pricing::ProfileSaveResult saved = table.SaveProfile(profileName, dataRoot);
    if (saved.status != WriteStatus::Ok) {
        // The prices stay in force for this run; the operator must know they are not kept.
        const std::string text =
            std::string("单价保存失败: ") +
            DescribeWriteFailure(saved.status, pricing::ProfilePriceFile(dataRoot, profileName));
        ShowMessage(ToUiScript(text, script), MessageIcon::Exclamation);
        return PriceSaveOutcome::Failed;
    }
    // The firstSave flag from the save alone separates the two success outcomes.
    if (saved.firstSave) {
        ShowMessage(ToUiScript(pricing::kFirstSaveNotice, script), MessageIcon::Information);
        return PriceSaveOutcome::SavedFirstTime;
    }
    return PriceSaveOutcome::Saved;
}

} // namespace varokin::settings
