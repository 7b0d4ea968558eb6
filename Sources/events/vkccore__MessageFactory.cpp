/*
 * Turns a message code into an object of the matching message class by scanning a constant table
 * of code ranges. Each row points to one instantiation of a small template, so the table is what
 * ties codes to classes.
 */
#include "vkccore__MessageFactory.h"

#include "vkccoreCustomArtMessage.h"
#include "vkccoreFileFormatMessage.h"
#include "vkccoreLiveEffectMessage.h"
#include "vkccorePlainMessages.h"
#include "vkccore__MessageCodes.h"

namespace vkc::core {

namespace {

template <class M> std::unique_ptr<Message> make(MessageType type, const void* record) {
    return std::make_unique<M>(type, record);
}

using Maker = std::unique_ptr<Message> (*)(MessageType, const void*);

struct Row {
    int32_t first;
    int32_t last;
    Maker maker;
};

// Each expansion ends in its own comma, so the explicit rows can follow the list directly.
#define VKC_CORE_PLAIN_MESSAGE_ROW(Class, Record, first, last) {first, last, &make<Class>},
constexpr Row kRows[] = {
    VKC_CORE_PLAIN_MESSAGES(VKC_CORE_PLAIN_MESSAGE_ROW){80, 110, &make<FileFormatMessage>},
    {170, 170, &make<LiveEffectEditParamsMessage>},
    {180, 180, &make<LiveEffectGoMessage>},
    {190, 190, &make<LiveEffectInterpolateMessage>},
    {200, 200, &make<LiveEffectInputMessage>},
    {210, 210, &make<LiveEffectConvertColorSpaceMessage>},
    {220, 220, &make<LiveEffectScaleParamsMessage>},
    {230, 230, &make<LiveEffectMergeMessage>},
    {240, 240, &make<LiveEffectGetSVGFilterMessage>},
    {250, 250, &make<LiveEffectAdjustColorsMessage>},
    {260, 260, &make<LiveEffectIsCompatibleMessage>},
    {390, 490, &make<CustomArtMessage>},
};
#undef VKC_CORE_PLAIN_MESSAGE_ROW

} // namespace

// The first matching row wins, so row order would matter if ranges overlapped. Code 395 lies
// inside the last range but is not a multiple of 10, so it gives null.
std::unique_ptr<Message> __makeMessage(MessageType type, const void* record) {
    for (const Row& row : kRows)
        if (__isCodeIn(type, row.first, row.last))
            return row.maker(type, record);
    return nullptr;
}

} // namespace vkc::core
