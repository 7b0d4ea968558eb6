// The framework's own fixed texts: the standard button labels in every interface language it knows, and the names
// and markers several parts share.
#pragma once

namespace vkc::plat {
class Localizer;
}

namespace vkc::core {

inline constexpr char kAppStartedNotifierName[] = "VKCAppStartedNotifier";
inline constexpr char kAppShutdownNotifierName[] = "VKCAppShutdownNotifier";
inline constexpr char kDocChangedNotifierName[] = "VKCDocChangedNotifier";
inline constexpr char kCurrentLayerNotifierName[] = "VKCCurrentLayerNotifier";
inline constexpr char kUIThemeChangedNotifierName[] = "VKCUIThemeChangedNotifier";

// A menu or flyout entry whose text is exactly this becomes a separator.
inline constexpr char kSeparatorText[] = "-";
// Joins the parts of file paths the framework builds itself (application-data folders); this platform's separator.
inline constexpr char kPathSeparator[] = "/";
// Line end of text files read and JSON text written.
inline constexpr char kLineEnd[] = "\r\n";

inline constexpr char kYesBtnTextKey[] = "YesBtnTextKey";
inline constexpr char kNoBtnTextKey[] = "NoBtnTextKey";
inline constexpr char kOKBtnTextKey[] = "OKBtnTextKey";
inline constexpr char kCancelBtnTextKey[] = "CancelBtnTextKey";
inline constexpr char kDontShowAgainBtnTextKey[] = "DontShowAgainBtnTextKey";

// Registers the standard button labels: five keys, each in 36 locales (170, 200 and 260 are left to the default
// locale). A null localizer gets nothing.
void loadBuiltinTexts(vkc::plat::Localizer* localizer);

} // namespace vkc::core
