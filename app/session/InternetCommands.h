#pragma once

#include <string>

namespace brenmoor {

struct Session;

inline constexpr const char* kUpdaterProgram = "Brenmoor-Internet-Update";
inline constexpr const char* kInternetWindowCaption = "  BRENMOOR 2004";
inline constexpr const char* kUpdateQuestionTitle = "Free Online Update";
inline constexpr const char* kUpdateQuestion =
    "If you are online, this will update your 2004 Brenmoor files directly from our file server.\n\n"
    "Any unsaved information that you have entered will be lost!\n\n"
    "Afterwards, the Brenmoor will automatically restart using our most current files.\n\n"
    "Continue updating?";
inline constexpr const char* kBrowserFailureTitle = "Brenmoor 2004 - Internet Support";

// The maker's website as the browser launcher gets it, and its forms page.
std::string MakerWebsiteAddress();
std::string MakerFormsPageAddress();

// The internet window's commands. The update asks first (No is the
// default); true when the user said Yes and the updater started, and the
// program must then end at once, without saving and without asking. A copy
// with no update server (built without one, none in brmupdate.ini) says so
// and asks nothing.
bool StartOnlineUpdate(Session& session);
void OpenLegalFormsPage(Session& session);
void OpenMakerWebsite(Session& session);

}  // namespace brenmoor
