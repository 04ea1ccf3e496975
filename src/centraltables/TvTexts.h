#pragma once
// The data block of a TV interface: its pages of items per room, its fixed menu texts in the
// user's language, its keys, lux texts and items, every text in the interface's own
// character codes.
#include <cstdint>
#include <span>
#include <string_view>

#include "centraltables/DeviceBlock.h"
#include "centraltables/ImageWriter.h"

namespace centraltables {

// The image holds at most this many item records after the fixed part.
inline constexpr int kTvFixedPart = 6555;
inline constexpr int kTvItemRecord = 33;
inline constexpr int kTvMaxItems = (21751 - kTvFixedPart) / kTvItemRecord;  // 460

// The TV interface's code of one character (Unicode code point); 12, a blank, for any
// character it cannot draw.
uint8_t TvCharCode(char32_t c);
// Exactly `width` bytes: the code-page text without trailing blanks, cut to the width, each
// character converted, a Latin letter with a mark that the interface lacks as the letter under
// its mark (ő as o); then zeros.
void PutTvText(ImageWriter& w, platform::CodePage page, std::string_view text, int width);

// The whole block of the TV interface at `address`, from its touch-screen record.
DeviceBlockResult BuildTvInterfaceTexts(model::Env& env, const model::PalvenRecord& record, uint8_t address,
                                        std::span<uint8_t> image, int16_t& imageLen);

}  // namespace centraltables
