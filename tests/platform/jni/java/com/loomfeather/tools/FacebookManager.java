package com.loomfeather.tools;

import jnitest.Answers;

// A test social network: every request is answered with fixed values, from a thread of its own,
// except the picture, which is answered during the call.
public final class FacebookManager {
    public static final int FRIEND_COUNT = 40;

    private FacebookManager() {}

    private static native void executeBooleanCallback(int id, boolean ok);
    private static native void executeStringCallback(int id, String value);
    private static native void executeTwoStringsCallback(int id, String first, String second);
    private static native void executeRequestRecipients(boolean ok, String[] recipientIds, int id);
    private static native void executeGetFriendsCallback(boolean ok, String[] userIds, String[] names, int id);
    private static native void executeGetFriendsDetailsCallback(boolean ok, String[] userIds, String[] names, int id);
    private static native void executeGetRequestsCallback(String[] requestKeys, String[] userIds, String[] extras,
                                                          String[] matchKeys);

    public static void Login(int id) { Answers.later(() -> executeBooleanCallback(id, true)); }
    public static void Logout() {}
    public static boolean isLoggedIn() { return true; }
    public static boolean hasWritePermission() { return false; }
    public static String GetAccessToken() { return "token-of-test"; }
    public static String GetUserID() { return "u1"; }
    public static void ActivateApp() {}

    public static void GetCurrentUserName(int id) {
        Answers.later(() -> executeTwoStringsCallback(id, "Zo\u00eb \ud83c\udfb2", "zoe@example.com"));
    }

    public static void GetUserProfilePictureAsync(int id, int size, String userId) {
        executeStringCallback(id, "pictures/" + userId + "_" + size + ".jpg");
    }

    // More friends than a native call may hold local references at once.
    public static void GetFriends(int id) {
        String[] ids = new String[FRIEND_COUNT];
        String[] names = new String[FRIEND_COUNT];
        for (int i = 0; i < FRIEND_COUNT; ++i) {
            ids[i] = "f" + i;
            names[i] = "Friend " + i;
        }
        Answers.later(() -> executeGetFriendsCallback(true, ids, names, id));
    }

    public static void GetUsersInfo(String[] userIds, int id) {
        String[] names = new String[userIds.length];
        for (int i = 0; i < userIds.length; ++i) {
            names[i] = "Name " + userIds[i];
        }
        Answers.later(() -> executeGetFriendsDetailsCallback(true, userIds, names, id));
    }

    // The player closed the dialog: no recipients, not even an empty array.
    public static void MakeFriendsRequest(String title, String message, int kind, int id) {
        Answers.later(() -> executeRequestRecipients(false, null, id));
    }

    public static void GetRequests() {
        Answers.later(() -> executeGetRequestsCallback(new String[] {"k1", "k2"}, new String[] {"u1", "u2"}, null,
                                                       new String[] {"m1", "m2"}));
    }

    public static void AskFriendsForLife(String first, String second, String third) {}
    public static void AcceptRequest(String userId, String requestKey, String a, String b, String c) {}
    public static void DeleteRequest(String requestKey) {}
}
