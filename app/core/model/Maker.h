#pragma once

namespace brenmoor {

// The program's maker, as the About window and the program's messages name it.
inline constexpr const char* kMakerName = "Velmorand Publishing";
inline constexpr const char* kMakerWebAddress = "www.velmorand.example";
// The support line, as the program's messages and documents give it.
inline constexpr const char* kSupportTelephone = "1-800-555-0147";

}  // namespace brenmoor
