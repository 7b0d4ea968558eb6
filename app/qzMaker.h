// The maker's addresses, in one place: the update check, the notices and the About box read them here.
#pragma once

namespace qz {

inline constexpr char kMakerDomain[] = "quazel.example";
inline constexpr char kMakerWebSite[] = "https://quazel.example/";
inline constexpr char kMakerDownloads[] = "https://quazel.example/downloads";
inline constexpr char kMakerSupportEmail[] = "support@quazel.example";
inline constexpr char kMakerUpdateServer[] = "https://update.quazel.example";
inline constexpr char kMakerDocumentation[] = "https://quazel.example/orthix/docs";
inline constexpr char kMakerSupport[] = "https://quazel.example/support";
// The framework's maker, thanked in the About box.
inline constexpr char kFrameworkMakerSite[] = "https://velkor.example/";

// The About box's notice line and acknowledgement: the thanks, then the framework maker's address in parentheses. The
// one-line alert turns the line break into "; ", so the sentence ends without a full stop of its own.
inline constexpr char kNoticeLine[] = "Copyright Quazel. All rights reserved.";
inline constexpr char kAcknowledgement[] =
    "Orthix was built with the Velkor plug-in framework\n(https://velkor.example/)";

// The product as the maker's shared code names it.
inline constexpr char kProductName[] = "Orthix";
// The host major version the plug-in was built for; the folder "Orthix 16" and the version prefix carry it.
inline constexpr int kTargetVersion = 16;

} // namespace qz
