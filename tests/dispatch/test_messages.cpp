// What the message objects take from the host's records.
#include "HostMessageRecords.h"
#include "PluginFixture.h"
#include "vkccoreCustomMessage.h"
#include "vkccoreMenuMessage.h"
#include "vkccoreToolMessage.h"

#include <gtest/gtest.h>

#include <numbers>

namespace {

using vkc::core::MessageType;

// Tool and menu-item handles release their records through the core registries.
class ToolMessageTest : public vkctest::PluginFixture {};
class MessageClassesTest : public vkctest::PluginFixture {};

TEST_F(ToolMessageTest, PressuresAnglesCursorAndModifiersFromTheRecord) {
    struct Case {
        int16_t pressure;
        double expected;
    };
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
    EXPECT_DOUBLE_EQ(turned.tilt().radians(), std::numbers::pi / 2);
    EXPECT_EQ(turned.bearing().radians(), 0.0);
    EXPECT_EQ(turned.cursor().x, 10.0);
    EXPECT_EQ(turned.cursor().y, -20.0);

    struct Keys {
        uint16_t word;
        uint32_t expected;
    };
    for (const Keys& k : {Keys{0x0A00, 3}, Keys{0x0B00, 7}, Keys{0x0100, 4}, Keys{0x0400, 0}}) {
        HostEventRecord event{};
        event.modifiers = k.word;
        record.event = &event;
        EXPECT_EQ(vkc::core::ToolMessage(vkc::core::Tool(), MessageType(580), &record).modifiers(), k.expected)
            << std::hex << k.word;
    }
    record.event = nullptr;
    EXPECT_EQ(vkc::core::ToolMessage(vkc::core::Tool(), MessageType(580), &record).modifiers(), 0u);
}

TEST_F(ToolMessageTest, OtherCodesOrNoRecordKeepTheDefaults) {
    HostToolMessage record{};
    record.pressure = 0;
    for (auto [type, rec] : {std::pair{540, static_cast<void*>(&record)}, std::pair{680, static_cast<void*>(&record)},
                             std::pair{570, static_cast<void*>(nullptr)}}) {
        vkc::core::ToolMessage message(vkc::core::Tool(), MessageType(type), rec);
        EXPECT_EQ(message.type(), MessageType(0)) << type;
        EXPECT_EQ(message.pressure(), 0.5) << type;
    }
}

TEST_F(MessageClassesTest, ValidityByCodeAndRecord) {
    HostMenuMessage menu{};
    vkc::core::MenuMessage noRecord(vkc::core::MenuItem(), MessageType(270), nullptr);
    EXPECT_EQ(noRecord.type(), MessageType(0));
    EXPECT_EQ(noRecord.menuItem(), nullptr);
    vkc::core::MenuMessage update(vkc::core::MenuItem(), MessageType(280), &menu);
    EXPECT_EQ(update.type(), MessageType(280));
    EXPECT_NE(update.menuItem(), nullptr);
    EXPECT_EQ(vkc::core::MenuMessage(vkc::core::MenuItem(), MessageType(290), &menu).type(), MessageType(0));

    vkc::core::CustomMessage custom("X", "Y", MessageType(-10), nullptr);
    EXPECT_EQ(custom.type(), MessageType(-10));
    EXPECT_EQ(custom.caller(), "X");
    EXPECT_EQ(custom.selector(), "Y");
    EXPECT_EQ(vkc::core::CustomMessage("X", "Y", MessageType(10), &menu).type(), MessageType(0));
}

} // namespace
