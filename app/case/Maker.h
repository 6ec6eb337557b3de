#pragma once

namespace brenmoor {

// The program's maker, as the About window and the program's messages name it.
inline constexpr const char* kMakerName = "Velmorand Publishing";
inline constexpr const char* kMakerWebAddress = "www.velmorand.example";

}  // namespace brenmoor
