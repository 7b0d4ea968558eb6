// Text art read from SVG as tests look at it (HostSvg.h reads and writes the files). Free functions over a Host.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "Host.h"

namespace hostsim {

// The full name of the host font whose engine font is the local font of a character of the art's story; empty for
// none (no local font, a position outside the text, anything but live text-frame art).
std::u16string localFontName(const Host& host, HostArtHandle art, int32_t at);
// Whether the story the art shows is as it was read from a file, the art where it was read: such art is saved as the
// element it came from. False for text that came from no file and for anything but live text-frame art.
bool textUnchangedSinceRead(const Host& host, HostArtHandle art);
// How many records the story keeps of what it was when read: one per run of units sharing their record, run of
// kerns and run of equal paragraphs. 0 for a story that came from no file.
size_t textRecordsAsRead(const Host& host, HostArtHandle art);

} // namespace hostsim
