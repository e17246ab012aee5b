#pragma once
// Every key the game keeps in the persistent store, in one place, so that a screen
// reading a key another screen writes cannot misspell it. The spellings are the
// stored ones and must not change: the Android host reads some of them, and two
// are misspelt on purpose because that is how they have always been stored
// ("rulesMetaResponce", "laodingImages").
namespace keys {

// The touch gate every screen asks (bool, true when missing).
inline constexpr const char* kTouchState = "touchState";

// Sound (bool): the music switch and the effects flag.
inline constexpr const char* kSoundState = "soundState";
inline constexpr const char* kEffectState = "effectState";

// Start-up (bool): written at every launch, read by nothing in the game.
inline constexpr const char* kFirstStart = "firstStart";
inline constexpr const char* kIsAdLoaded = "isAdLoaded";

// Navigation (int): the map's highlighted activity and the reward panel's memory.
inline constexpr const char* kIndi = "indi";
inline constexpr const char* kHandPointerPosition = "HandPointerPosition";
inline constexpr const char* kGameCompleted = "GameCompleted";  // bool

// Banner and interstitial.
inline constexpr const char* kBannerAllowed = "bannerAllowed";  // bool
inline constexpr const char* kScaleY = "scaleY";                // bool: banner height known
inline constexpr const char* kAdData = "adData";                // int: banner height in pixels
inline constexpr const char* kIsOnLoading = "isOnLoading";      // bool: loading overlay up
inline constexpr const char* kUseCase = "useCase";              // int 1..3
inline constexpr const char* kLoad = "load";                    // int: seconds of the bar
inline constexpr const char* kShow = "show";                    // int: interstitial delay
inline constexpr const char* kIsAdShowing = "isAdShowing";      // bool: the menu ignores taps
inline constexpr const char* kIsOnMain = "isOnMain";            // bool

// Promotion rules and pictures (strings hold "NULL" when nothing is known).
inline constexpr const char* kRulesMeta = "rulesMetaResponce";          // stored spelling
inline constexpr const char* kRulesExitMeta = "rulesExitMetaResponce";  // stored spelling
inline constexpr const char* kExitImagePath = "exitImagePath";
inline constexpr const char* kAdImagePath = "adImagePath";
inline constexpr const char* kNewImagePath = "newImagePath";
inline constexpr const char* kLoadingImages = "laodingImages";  // bool; stored spelling
inline constexpr const char* kDownloadAdImageComplete = "downloadAdImageComplete";
inline constexpr const char* kDownloadExitImageComplete = "downloadExitImageComplete";
inline constexpr const char* kDownloadThumbImageComplete = "downloadThumbImageComplete";

// The game's own: the activities finished at least once ("1,2"), for the map's stars.
inline constexpr const char* kRoomsFinished = "roomsFinished";

// What readers of the rule and path keys take as "nothing stored".
inline constexpr const char* kNothing = "NULL";

}  // namespace keys
