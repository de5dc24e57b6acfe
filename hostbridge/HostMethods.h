/*
 * Holds a compile-time table that pairs a host class path with a method name and a JNI signature,
 * so that one list can serve both a check of the host and a host that has to offer the methods.
 * The class paths come from the constants of HostClasses.h, and the three texts together identify
 * an entry. The table is constant data: it calls nothing itself and needs no set-up at start.
 */
#pragma once
// Every static method of the host classes that the game may call, by class path, name and JNI
// signature, as the bridges call them. A host without one of them is told so at launch; the
// desktop host offers each of them.

#include "hostbridge/HostClasses.h"

#include <array>
#include <string_view>

namespace hostbridge {

// The texts are views that own no characters, so whatever they point to must outlive the entry.
// The literals and constants used below last for the whole program.
struct HostMethod {
    std::string_view classPath;
    std::string_view name;
    std::string_view signature;
    // False for the few that nothing in the game calls yet.
    bool called = true;
};

// The size is deduced from the entries, so a new line needs no count changed. An entry without a
// fourth value gets called = true; one with false is still in the table.
inline constexpr std::array kHostMethods{
    HostMethod{kPlatformClass, "unixTime", "()I"},
    HostMethod{kPlatformClass, "getDeviceID", "()Ljava/lang/String;"},
    HostMethod{kPlatformClass, "getDeviceName", "()Ljava/lang/String;"},
    HostMethod{kPlatformClass, "getOSversion", "()Ljava/lang/String;"},
    HostMethod{kConnectivityClass, "isConnectedToInternet", "()Z"},
    HostMethod{kAndroidManagerClass, "buyProduct", "(Ljava/lang/String;)V"},
    HostMethod{kAndroidManagerClass, "updateTopScoreLeaderboard", "(Ljava/lang/String;I)V"},
    HostMethod{kAndroidManagerClass, "submitAchievement", "(Ljava/lang/String;)V"},
    HostMethod{kAndroidManagerClass, "openUrl", "(Ljava/lang/String;)V"},
    HostMethod{kAndroidManagerClass, "shareTheGame", "(Ljava/lang/String;Ljava/lang/String;I)V"},
    HostMethod{kAndroidManagerClass, "rateApp", "()V"},
    HostMethod{kAndroidManagerClass, "showLeaderboards", "()V", false},
    HostMethod{kAndroidManagerClass, "gameServicesSignIn", "()V", false},
    HostMethod{kAndroidManagerClass, "handleQuitFromMenu", "()V", false},
    HostMethod{kAndroidManagerClass, "vibration", "()V", false},
    HostMethod{kActivityClass, "playRewardedVideo", "()V"},
    HostMethod{kActivityClass, "showInterstitialAdmob", "()V"},
    HostMethod{kActivityClass, "showInterstitialChartboost", "()V", false},
    HostMethod{kShareManagerClass, "shareURLFacebook", "(Ljava/lang/String;Ljava/lang/String;)V"},
    HostMethod{kShareManagerClass, "sharePhotoFacebook", "(Ljava/lang/String;Ljava/lang/String;)V", false},
    HostMethod{kFacebookManagerClass, "Login", "(I)V"},
    HostMethod{kFacebookManagerClass, "Logout", "()V", false},
    HostMethod{kFacebookManagerClass, "isLoggedIn", "()Z"},
    HostMethod{kFacebookManagerClass, "GetAccessToken", "()Ljava/lang/String;"},
    HostMethod{kFacebookManagerClass, "GetUserID", "()Ljava/lang/String;"},
    HostMethod{kFacebookManagerClass, "GetCurrentUserName", "(I)V"},
    HostMethod{kFacebookManagerClass, "GetUserProfilePictureAsync", "(IILjava/lang/String;)V"},
    HostMethod{kFacebookManagerClass, "GetFriends", "(I)V", false},
    HostMethod{kFacebookManagerClass, "GetUsersInfo", "([Ljava/lang/String;I)V"},
    HostMethod{kFacebookManagerClass, "MakeFriendsRequest", "(Ljava/lang/String;Ljava/lang/String;II)V"},
    HostMethod{kFacebookManagerClass, "AskFriendsForLife",
               "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V", false},
    HostMethod{kFacebookManagerClass, "GetRequests", "()V", false},
    HostMethod{
        kFacebookManagerClass, "AcceptRequest",
        "(Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;Ljava/lang/String;)V",
        false},
    HostMethod{kFacebookManagerClass, "DeleteRequest", "(Ljava/lang/String;)V", false},
    HostMethod{kFacebookManagerClass, "hasWritePermission", "()Z", false},
    HostMethod{kFacebookManagerClass, "ActivateApp", "()V", false},
};

} // namespace hostbridge
