// A label whose click callback deletes the label: the click stops there, whether the user clicked it or the
// program did through its handle, and the label's link (here to a text field) is not followed from a dead label.
// The fault read freed memory: run under the address sanitizer to see it as such.
#include "UiFixture.h"

#include "vkccoreImageIDs.h"
#include "vkccoreLabel.h"
#include "vkccorePanel.h"
#include "vkccoreTextField.h"
#include "vkcpuiLabel.h"
#include "vkcpuiTextField.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace vkctest {
namespace {

// A click callback running `body`; the copies it leaves are counted and not looked at.
DeletionProbe running(std::function<void()> body) {
    return DeletionProbe(std::move(body), std::make_shared<int>(0));
}

using LabelSelfDelete = UiFixture;

TEST_F(LabelSelfDelete, AClickWhoseCallbackDeletesTheLabelStopsThere) {
    struct Case {
        const char* name;
        // Makes a label linked to a placed text field, whose click callback deletes it, and clicks it; answers
        // whether the field has the focus, that is whether the link was followed.
        std::function<bool(int& runs)> clickDeleting;
    };
    const Case cases[] = {
        {"the user clicks the label",
         [this](int& runs) {
             auto* field = add(std::make_unique<vkc::pui::TextField>(vkc::aip::Point(10, 60), 100, "text"));
             auto* label = add(std::make_unique<vkc::pui::Label>(vkc::aip::Point(10, 20), 80, "Name"));
             label->setTextField(field);
             label->setClickCallback(running([this, &runs, label] {
                                         ++runs;
                                         release(label).reset();
                                     }).clone());
             EXPECT_TRUE(click(label));
             return field->hasFocus();
         }},
        {"the program clicks through the handle",
         [](int& runs) {
             vkc::core::Panel panel("Fields", vkc::core::Size(200, 100), false, false, vkc::core::ImageIDs());
             vkc::core::TextField field(vkc::core::Point(10, 60), "text", 100);
             EXPECT_TRUE(panel.addWidget(field));
             auto* label = new vkc::core::Label(vkc::core::Point(10, 20), "Name", 80);
             label->setTextField(field);
             label->setClickCallback(running([&runs, label] {
                 ++runs;
                 delete label;
             }));
             label->click();
             return field.hasFocus();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        int runs = 0;
        const bool followed = c.clickDeleting(runs);
        EXPECT_EQ(runs, 1);
        EXPECT_FALSE(followed) << "a deleted label focused its field";
        EXPECT_EQ(host.contextDepth(), 0);
    }
}

} // namespace
} // namespace vkctest
