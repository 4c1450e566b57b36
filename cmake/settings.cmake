# Every build setting of the game, overridable with -D<NAME>=<value>.
# They end up in one generated header, fizzaro_settings.h.
set(FIZZARO_STORE_LINK_ANDROID "https://play.google.com/store/apps/details?id=com.fizzaro.game" CACHE STRING "Android store page")
set(FIZZARO_STORE_LINK_IOS "https://apps.apple.com/app/fizzaro/id0000000000" CACHE STRING "iOS store page")
set(FIZZARO_SOCIAL_LINK "https://www.instagram.com/fizzaro.makers/" CACHE STRING "makers' social page")
set(FIZZARO_ANALYTICS_ID_ANDROID "UA-00000000-1" CACHE STRING "analytics property id, Android")
set(FIZZARO_ANALYTICS_ID_IOS "UA-00000000-2" CACHE STRING "analytics property id, iOS and desktop")
set(FIZZARO_AD_KEY_ANDROID "0123456789abcdef0123456789abcdef0123456789abcdef" CACHE STRING "advert app key, Android (48 hex)")
set(FIZZARO_AD_KEY_OTHER "fedcba9876543210fedcba9876543210fedcba9876543210" CACHE STRING "advert app key, other platforms (48 hex)")
set(FIZZARO_LEADERBOARD_ID_ANDROID "CgkI0000000000EAIQAQ" CACHE STRING "Android leaderboard id")
set(FIZZARO_SAVE_KEY "fizzaro_keeps_the_loom_safe" CACHE STRING "save-file cipher key (27 lower-case letters and underscores)")
set(FIZZARO_ACCESS_CODE "zoq420" CACHE STRING "developer console access code (6 characters)")
# The game's page as scripts/web serves it (web/serve.py, any port on the loopback).
set(FIZZARO_LEADERBOARD_ORIGINS "http://127.0.0.1:*,http://localhost:*" CACHE STRING "pages on other origins the leaderboard service answers (CORS): scheme://host[:port] or scheme://host:*, comma-separated")
set(FIZZARO_LEADERBOARD_URL "" CACHE STRING "the browser build's leaderboard service, http(s)://host[:port] (empty: none, the local stand-in)")

string(LENGTH "${FIZZARO_SAVE_KEY}" _key_len)
if(NOT _key_len EQUAL 27)
  message(FATAL_ERROR "FIZZARO_SAVE_KEY must be 27 characters, got ${_key_len}")
endif()
string(LENGTH "${FIZZARO_ACCESS_CODE}" _code_len)
if(NOT _code_len EQUAL 6)
  message(FATAL_ERROR "FIZZARO_ACCESS_CODE must be 6 characters, got ${_code_len}")
endif()

configure_file(${CMAKE_CURRENT_LIST_DIR}/settings.h.in ${CMAKE_BINARY_DIR}/generated/fizzaro_settings.h @ONLY)
