// What the message objects take from the host's records.
#include "DispatchTestSupport.h"
#include "HostMessageRecords.h"
#include "PluginFixture.h"
#include "vkccoreAnnotatorMessage.h"
#include "vkccoreArtSymbolSetChangedNotification.h"
#include "vkccoreCustomArtMessage.h"
#include "vkccoreCustomMessage.h"
#include "vkccoreFileFormatMessage.h"
#include "vkccoreLiveEffectMessage.h"
#include "vkccoreMenuMessage.h"
#include "vkccoreNotifierType.h"
#include "vkccoreNotifyMessage.h"
#include "vkccorePlainMessages.h"
#include "vkccoreTimerMessage.h"
#include "vkccoreToolMessage.h"
#include "vkccore__IntDispatcherData.h"
#include "vkccore__MessageFactory.h"
#include "vkccore__PluginGlobals.h"

#include <gtest/gtest.h>

#include <functional>
#include <numbers>
#include <typeinfo>

namespace {

using vkc::core::MessageType;

// Tool and menu-item handles release their records through the core registries.
class ToolMessageTest : public vkctest::PluginFixture {};
class MessageClassesTest : public vkctest::PluginFixture {};

// Pressure, angles, cursor and modifier keys are each converted on the way from the record to the
// message; the cases below fix the conversions.
TEST_F(ToolMessageTest, PressuresAnglesCursorAndModifiersFromTheRecord) {
    struct Case {
        int16_t pressure;
        double expected;
    };
    // Full scale is 255, so 51 gives exactly 0.2. The middle is special: 127 / 255 would be about
    // 0.498, yet 127 has to give exactly 0.5, so a plain division would fail the first case.
    for (const Case& c : {Case{127, 0.5}, Case{255, 1.0}, Case{0, 0.0}, Case{51, 0.2}}) {
        HostToolMessage record{};
        record.pressure = c.pressure;
        record.secondPressure = c.pressure;
        vkc::core::ToolMessage message(vkc::core::Tool(), MessageType(570), &record);
        EXPECT_EQ(message.pressure(), c.expected) << c.pressure;
        EXPECT_EQ(message.secondPressure(), c.expected) << c.pressure;
    }

    HostToolMessage record{};
    record.cursor = {10, 20};
    record.tilt = 90;
    vkc::core::ToolMessage turned(vkc::core::Tool(), MessageType(570), &record);
    EXPECT_EQ(turned.type(), MessageType(570));
    // The record gives the tilt in degrees, so 90 becomes half of pi. The bearing is left at 0 in
    // the record and must not pick up the tilt.
    EXPECT_DOUBLE_EQ(turned.tilt().radians(), std::numbers::pi / 2);
    EXPECT_EQ(turned.bearing().radians(), 0.0);
    EXPECT_EQ(turned.cursor().x, 10.0);
    // The y axis changes direction between host and message, so 20 becomes -20, while x is kept.
    EXPECT_EQ(turned.cursor().y, -20.0);

    struct Keys {
        uint16_t word;
        uint32_t expected;
    };
    // The host's bits are regrouped: 0x0100 gives 4 and the two bits of 0x0A00 together give 3, so
    // 0x0B00, which has all of them, gives 7. A bit without a counterpart, such as 0x0400, is
    // dropped.
    for (const Keys& k : {Keys{0x0A00, 3}, Keys{0x0B00, 7}, Keys{0x0100, 4}, Keys{0x0400, 0}}) {
        HostEventRecord event{};
        event.modifiers = k.word;
        record.event = &event;
        EXPECT_EQ(vkc::core::ToolMessage(vkc::core::Tool(), MessageType(580), &record).modifiers(), k.expected)
            << std::hex << k.word;
    }
    // The modifiers come from the event that the record points to, so without an event they are 0.
    // Clearing the pointer also matters because the event it referred to ended with the loop.
    record.event = nullptr;
    EXPECT_EQ(vkc::core::ToolMessage(vkc::core::Tool(), MessageType(580), &record).modifiers(), 0u);
}

TEST_F(ToolMessageTest, OtherCodesOrNoRecordKeepTheDefaults) {
    HostToolMessage record{};
    // A pressure of 0 differs from the default of 0.5, which lets the check below tell a message
    // that ignored the record from one that read it.
    record.pressure = 0;
    for (auto [type, rec] : {std::pair{540, static_cast<void*>(&record)}, std::pair{680, static_cast<void*>(&record)},
                             std::pair{570, static_cast<void*>(nullptr)}}) {
        // 540 and 680 lie outside the tool codes, and 570 is a tool code without a record. All
        // three must end up with type 0, the mark of an invalid message.
        vkc::core::ToolMessage message(vkc::core::Tool(), MessageType(type), rec);
        EXPECT_EQ(message.type(), MessageType(0)) << type;
        EXPECT_EQ(message.pressure(), 0.5) << type;
    }
}

TEST_F(MessageClassesTest, ValidityByCodeAndRecord) {
    HostMenuMessage menu{};
    vkc::core::MenuMessage noRecord(vkc::core::MenuItem(), MessageType(270), nullptr);
    EXPECT_EQ(noRecord.type(), MessageType(0));
    // An invalid message has no menu item at all, whereas the valid one below returns a non-null
    // pointer even though it was built from an empty MenuItem.
    EXPECT_EQ(noRecord.menuItem(), nullptr);
    vkc::core::MenuMessage update(vkc::core::MenuItem(), MessageType(280), &menu);
    EXPECT_EQ(update.type(), MessageType(280));
    EXPECT_NE(update.menuItem(), nullptr);
    EXPECT_EQ(vkc::core::MenuMessage(vkc::core::MenuItem(), MessageType(290), &menu).type(), MessageType(0));

    // Custom messages follow rules of their own: a negative code is valid even without a record,
    // and a positive one is invalid even with a record.
    vkc::core::CustomMessage custom("X", "Y", MessageType(-10), nullptr);
    EXPECT_EQ(custom.type(), MessageType(-10));
    EXPECT_EQ(custom.caller(), "X");
    EXPECT_EQ(custom.selector(), "Y");
    EXPECT_EQ(vkc::core::CustomMessage("X", "Y", MessageType(10), &menu).type(), MessageType(0));
}

// Any record large enough for every class that reads one; its handles are null.
union AnyRecord {
    HostToolMessage tool;
    HostAnnotatorMessage annotation;
    HostPluginGroupMessage group;
    HostFileFormatMessage format;
    HostNotifierMessage notification;
    HostMenuMessage menu;
    HostTimerMessage timer;
};

using Make = std::function<std::unique_ptr<vkc::core::Message>(int32_t, const void*)>;

// Adapts a class whose constructor takes only a code and a record to the common Make signature.
// Classes that also need a framework object get their own lambda in the table.
template <class M> Make plain() {
    return [](int32_t type, const void* record) { return std::make_unique<M>(MessageType(type), record); };
}

// The range includes both ends and runs in steps of 10. A class with a single code has first equal
// to last.
struct ClassCodes {
    const char* name;
    Make make;
    int32_t first;
    int32_t last;
};

// Every class against its own codes, the codes just outside them and a missing record.
TEST_F(MessageClassesTest, EachClassIsValidForItsOwnCodesWithARecord) {
    using namespace vkc::core;
    // Ranges may overlap: the general live-effect class covers 170 to 260, and the classes for
    // single effects accept just one code out of it.
    const ClassCodes classes[] = {
        {"Action", plain<ActionMessage>(), 10, 10},
        {"Clipboard", plain<ClipboardMessage>(), 40, 70},
        {"Filter", plain<FilterMessage>(), 120, 130},
        {"LayerList", plain<LayerListMessage>(), 140, 160},
        {"LiveEffect", plain<LiveEffectMessage>(), 170, 260},
        {"LiveEffectEditParams", plain<LiveEffectEditParamsMessage>(), 170, 170},
        {"LiveEffectGo", plain<LiveEffectGoMessage>(), 180, 180},
        {"LiveEffectIsCompatible", plain<LiveEffectIsCompatibleMessage>(), 260, 260},
        {"ObjectSet", plain<ObjectSetMessage>(), 300, 380},
        {"CustomArt", plain<CustomArtMessage>(), 390, 490},
        {"Preferences", plain<PreferencesMessage>(), 500, 530},
        {"Toolbox", plain<ToolboxMessage>(), 680, 790},
        {"TransformAgain", plain<TransformAgainMessage>(), 800, 800},
        {"Workspace", plain<WorkspaceMessage>(), 810, 830},
        {"Plugin", plain<PluginMessage>(), 840, 860},
        {"Adapter", plain<AdapterMessage>(), 870, 940},
        {"Properties", plain<PropertiesMessage>(), 950, 960},
        {"Timer", [](int32_t t, const void* r) { return std::make_unique<TimerMessage>(Timer(), MessageType(t), r); },
         540, 540},
        {"Annotator",
         [](int32_t t, const void* r) { return std::make_unique<AnnotatorMessage>(Annotator(), MessageType(t), r); },
         20, 30},
        {"Notify",
         [](int32_t t, const void* r) { return std::make_unique<NotifyMessage>(Notifier(), MessageType(t), r); }, 290,
         290},
    };
    AnyRecord record{};
    for (const ClassCodes& c : classes) {
        // Each code is tried with a record and without one; for Clipboard these are 40, 50, 60 and
        // 70. A missing record must turn even a fitting code into type 0.
        for (int32_t type = c.first; type <= c.last; type += 10) {
            EXPECT_EQ(c.make(type, &record)->type(), MessageType(type)) << c.name << " " << type;
            EXPECT_EQ(c.make(type, nullptr)->type(), MessageType(0)) << c.name << " " << type;
        }
        // For Clipboard this tries 30, 80, 45 and -10: the neighbours on both sides, a number
        // between two codes, which a plain range comparison would let through, and a custom code.
        for (int32_t outside : {c.first - 10, c.last + 10, c.first + 5, -10})
            EXPECT_EQ(c.make(outside, &record)->type(), MessageType(0)) << c.name << " " << outside;
    }
}

// What the core dispatcher builds for each code: the class of the table, valid for that code; no message for the
// codes built around a framework object.
TEST_F(MessageClassesTest, TheFactoryBuildsTheClassOfEachCode) {
    using namespace vkc::core;
    // The type_info is held by reference because it cannot be copied; the objects that typeid
    // refers to live until the program ends, so the table may keep them.
    struct Row {
        int32_t type;
        const std::type_info& kind;
    };
    // Families with one class for a range of codes are mostly tested at an end of the range, while
    // each live-effect code from 170 to 260 has a row, since each has its own class.
    const Row rows[] = {
        {10, typeid(ActionMessage)},
        {40, typeid(ClipboardMessage)},
        {70, typeid(ClipboardMessage)},
        {120, typeid(FilterMessage)},
        {160, typeid(LayerListMessage)},
        {170, typeid(LiveEffectEditParamsMessage)},
        {180, typeid(LiveEffectGoMessage)},
        {190, typeid(LiveEffectInterpolateMessage)},
        {200, typeid(LiveEffectInputMessage)},
        {210, typeid(LiveEffectConvertColorSpaceMessage)},
        {220, typeid(LiveEffectScaleParamsMessage)},
        {230, typeid(LiveEffectMergeMessage)},
        {240, typeid(LiveEffectGetSVGFilterMessage)},
        {250, typeid(LiveEffectAdjustColorsMessage)},
        {260, typeid(LiveEffectIsCompatibleMessage)},
        {300, typeid(ObjectSetMessage)},
        {380, typeid(ObjectSetMessage)},
        {390, typeid(CustomArtMessage)},
        {490, typeid(CustomArtMessage)},
        {500, typeid(PreferencesMessage)},
        {680, typeid(ToolboxMessage)},
        {790, typeid(ToolboxMessage)},
        {800, typeid(TransformAgainMessage)},
        {830, typeid(WorkspaceMessage)},
        {840, typeid(PluginMessage)},
        {940, typeid(AdapterMessage)},
        {960, typeid(PropertiesMessage)},
    };
    AnyRecord record{};
    for (const Row& row : rows) {
        std::unique_ptr<Message> message = __makeMessage(MessageType(row.type), &record);
        ASSERT_NE(message, nullptr) << row.type;
        // Given a reference to a polymorphic object, typeid reports the class that was really
        // built. Applied to the pointer, it would report only the pointer's declared type.
        const Message& made = *message;
        EXPECT_EQ(typeid(made), row.kind) << row.type;
        EXPECT_EQ(message->type(), MessageType(row.type));
    }
    // A file-format message needs a format to be valid, but is built all the same.
    auto format = __makeMessage(MessageType(80), &record);
    ASSERT_NE(format, nullptr);
    const Message& formatMade = *format;
    EXPECT_EQ(typeid(formatMade), typeid(FileFormatMessage));
    // Besides the codes tied to a framework object, the list holds a custom code, zero, a number
    // between two codes (965) and one past the last range (970). None of them may produce a
    // message.
    for (int32_t type : {20, 30, 270, 280, 290, 540, 550, 670, -10, 0, 965, 970})
        EXPECT_EQ(__makeMessage(MessageType(type), &record), nullptr) << type;
}

TEST_F(MessageClassesTest, AnnotatorMessageTakesViewDrawerFlagsAndRectangles) {
    using namespace vkc::core;
    // The host gives two corners and the message an origin with a size: 30 - 10 makes the width 20
    // and 50 - 20 the height 30. The fractions in the second rectangle are exact in binary, so its
    // height can be compared directly with 0.75.
    HostRealRect rects[] = {{10, 20, 30, 50}, {0.5f, 0.25f, 0.75f, 1.0f}};
    HostAnnotatorMessage record{};
    record.rects = rects;
    record.count = 2;
    // Any value other than zero has to count as set, so 5 is used instead of 1. The second flag
    // stays 0 and must read as false.
    record.flag1 = 5;
    record.drawer = reinterpret_cast<HostAnnotatorDrawerHandle>(0x40);
    AnnotatorMessage message(Annotator(), MessageType(20), &record);
    EXPECT_EQ(message.type(), MessageType(20));
    ASSERT_EQ(message.invalidRects().size(), 2u);
    const Rect& first = message.invalidRects()[0];
    EXPECT_EQ(first.origin.x, 10.0);
    EXPECT_EQ(first.origin.y, 20.0);
    EXPECT_EQ(first.size.width, 20.0);
    EXPECT_EQ(first.size.height, 30.0);
    EXPECT_EQ(message.invalidRects()[1].size.height, 0.75);
    EXPECT_TRUE(message.flag1());
    EXPECT_FALSE(message.flag2());
    EXPECT_EQ(message.drawer(), record.drawer);
    EXPECT_TRUE(message.view().isEmpty());
    EXPECT_TRUE(message.annotator().isEmpty());

    // No rectangles: none counted, a negative count, or no array behind a count.
    for (auto [array, count] : {std::pair{rects, 0}, std::pair{rects, -1}, std::pair{(HostRealRect*)nullptr, 2}}) {
        // A negative count must not be taken for a large unsigned size, and a count of 2 without
        // an array must not be followed. In each case the list is simply empty.
        record.rects = array;
        record.count = count;
        EXPECT_TRUE(AnnotatorMessage(Annotator(), MessageType(30), &record).invalidRects().empty()) << count;
    }
    record.rects = rects;
    record.count = 2;
    // The record is fully filled in here, but 40 is not an annotator code, so nothing may be taken
    // from it, neither the rectangles nor the drawer.
    AnnotatorMessage invalid(Annotator(), MessageType(40), &record);
    EXPECT_TRUE(invalid.invalidRects().empty());
    EXPECT_EQ(invalid.drawer(), nullptr);
}

TEST_F(MessageClassesTest, SymbolSetNotificationsCarryTheirTwoLists) {
    using namespace vkc::core;
    int32_t array8[] = {1, 2};
    int32_t array12[] = {3, 4};
    // One count serves both lists. Mind the order: the last pointer, array12, supplies
    // firstItems() and the one before it supplies secondItems(), so the lists come out crossed
    // over.
    HostSymbolSetData data{0, 2, array8, array12};
    HostNotifierMessage record{};
    record.notifyData = &data;
    vkctest::Counts counts;
    Notifier symbols(NotifierType(80), vkctest::CountingCoreHandler(counts));

    NotifyMessage message(symbols, MessageType(290), &record);
    ASSERT_NE(message.notification(), nullptr);
    EXPECT_EQ(message.notifier(), symbols);
    // The message returns the notification by its base class; the cast confirms that type 80 led
    // to the class that carries the two lists.
    auto* notification = dynamic_cast<const ArtSymbolSetChangedNotification*>(message.notification());
    ASSERT_NE(notification, nullptr);
    EXPECT_EQ(notification->type(), NotifierType(80));
    EXPECT_EQ(notification->firstItems(), (std::vector<int32_t>{3, 4}));
    EXPECT_EQ(notification->secondItems(), (std::vector<int32_t>{1, 2}));

    // A count below 1 or a missing list reads nothing, and the notification stays valid.
    struct Case {
        int32_t count;
        int32_t* first;
    };
    // In the last case the count is 2 and array8 is present, but the other list is missing. Then
    // neither list is read, so a lone list never turns up.
    for (const Case& c : {Case{-1, array12}, Case{0, array12}, Case{2, nullptr}}) {
        HostSymbolSetData odd{0, c.count, array8, c.first};
        ArtSymbolSetChangedNotification empty(NotifierType(80), &odd);
        EXPECT_EQ(empty.type(), NotifierType(80)) << c.count;
        EXPECT_TRUE(empty.firstItems().empty()) << c.count;
        EXPECT_TRUE(empty.secondItems().empty()) << c.count;
    }
    // Validity depends on the type and on the presence of data, not on the contents of the lists:
    // 81 is refused although the data is good, and 80 is refused without data.
    EXPECT_EQ(ArtSymbolSetChangedNotification(NotifierType(81), &data).type(), NotifierType(0));
    EXPECT_EQ(ArtSymbolSetChangedNotification(NotifierType(80), nullptr).type(), NotifierType(0));

    // Other notifier types, and an invalid message, carry none.
    Notifier other(NotifierType(450), vkctest::CountingCoreHandler(counts));
    // The same record is used again, so it is the notifier's type that decides whether its data is
    // interpreted as symbol lists.
    EXPECT_EQ(NotifyMessage(other, MessageType(290), &record).notification(), nullptr);
    EXPECT_EQ(NotifyMessage(symbols, MessageType(290), nullptr).notification(), nullptr);
}

TEST_F(MessageClassesTest, CustomArtFileFormatLiveEffectAndCustomMessages) {
    using namespace vkc::core;
    HostPluginGroupMessage group{};
    group.art = reinterpret_cast<HostArtHandle>(0x50);
    // These two codes are valid for the class but must not take the art handle, even though the
    // record holds one. The next loop shows codes that do, including those right beside 440.
    for (int32_t type : {440, 490})
        EXPECT_EQ(CustomArtMessage(MessageType(type), &group).art(), nullptr) << type;
    for (int32_t type : {390, 400, 430, 450, 480})
        EXPECT_EQ(CustomArtMessage(MessageType(type), &group).art(), group.art) << type;
    EXPECT_EQ(CustomArtMessage(MessageType(500), &group).art(), nullptr);

    HostFileFormatMessage format{};
    // The code fits, but a record that names no file format makes the message invalid, and it then
    // gives up its record pointer as well.
    FileFormatMessage none(MessageType(80), &format);
    EXPECT_EQ(none.type(), MessageType(0));
    EXPECT_EQ(none.record(), nullptr);
    format.fileFormat = reinterpret_cast<HostFileFormatHandle>(0x60);
    FileFormatMessage named(MessageType(80), &format);
    EXPECT_EQ(named.type(), MessageType(80));
    EXPECT_EQ(named.fileFormat().handle(), format.fileFormat);
    // The message returns the host's own address, not a copy, so it must not be used after the
    // record is gone.
    EXPECT_EQ(named.record(), &format);
    EXPECT_EQ(FileFormatMessage(MessageType(120), &format).type(), MessageType(0));

    HostLiveEffectMessage effect{};
    EXPECT_EQ(LiveEffectGoMessage(MessageType(180), &effect).type(), MessageType(180));
    EXPECT_EQ(LiveEffectGoMessage(MessageType(180), nullptr).type(), MessageType(0));
    // 190 belongs to the same family and would be valid for the general live-effect class, but
    // this class accepts only 180.
    EXPECT_EQ(LiveEffectGoMessage(MessageType(190), &effect).type(), MessageType(0));

    CustomMessage custom("X", "Y", MessageType(-10), nullptr);
    EXPECT_EQ(custom.type(), MessageType(-10));
    EXPECT_EQ(custom.record(), nullptr);
}

// The core dispatcher makes the message of the code its current message, also for the classes without fields.
class MessageDispatchTest : public vkctest::DispatchFixture {
protected:
    // As in the constructor of any fixture, this happens before SetUp(), so the host's messages
    // are routed through the core entry point from the start.
    MessageDispatchTest() { entry = &vkctest::coreEntry; }
    // Returns an observing pointer; the dispatcher's data keeps ownership, so the result should be
    // fetched anew after each dispatch. It is null while there is no data or no message.
    vkc::core::Message* current() {
        auto* data = coreGlobals()->dispatcherData;
        return data ? data->currentMessage.get() : nullptr;
    }
};

TEST_F(MessageDispatchTest, TheCurrentMessageIsOfTheCodesClass) {
    using namespace vkc::core;
    HostPluginGroupMessage group{};
    group.art = reinterpret_cast<HostArtHandle>(0x70);
    // The test adds no handler, and the dispatcher answers 10. It makes the message nevertheless
    // and keeps it after the call, which is why it can be examined below.
    EXPECT_EQ(core->dispatch(MessageType(400), &group), 10);
    auto* art = dynamic_cast<CustomArtMessage*>(current());
    ASSERT_NE(art, nullptr);
    EXPECT_EQ(art->type(), MessageType(400));
    // The handle in the message shows that this record was passed on to the constructor, not just
    // the code.
    EXPECT_EQ(art->art(), group.art);

    HostLiveEffectMessage effect{};
    EXPECT_EQ(core->dispatch(MessageType(180), &effect), 10);
    auto* go = dynamic_cast<LiveEffectGoMessage*>(current());
    ASSERT_NE(go, nullptr);
    EXPECT_EQ(go->type(), MessageType(180));

    // Annotations get theirs, whatever annotator they name: an unknown one is empty.
    for (MessageType type : {MessageType(20), MessageType(30)}) {
        // An empty record names no annotator and no drawer. The message must still be made for
        // both codes, 20 and 30, with an empty annotator instead of being left out.
        HostAnnotatorMessage annotation{};
        EXPECT_EQ(core->dispatch(type, &annotation), 10);
        auto* drawing = dynamic_cast<AnnotatorMessage*>(current());
        ASSERT_NE(drawing, nullptr) << type;
        EXPECT_EQ(drawing->type(), type);
        EXPECT_TRUE(drawing->annotator().isEmpty());
        EXPECT_EQ(drawing->drawer(), nullptr);
    }
}

} // namespace
