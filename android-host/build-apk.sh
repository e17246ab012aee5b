#!/usr/bin/env bash
# Builds the Android app (and installs it with --install) on a machine with the Android
# SDK. Uses the `gradle` on PATH when it is 8.7 or newer, else fetches the pinned Gradle
# below once (checked against its SHA-256) into ~/.cache/wobblebee.
#
#   android-host/build-apk.sh [--noads] [--release] [--install] [-Pwobblebee.admobAppId=... ...]
#
# Needs: ANDROID_HOME (or ANDROID_SDK_ROOT, or sdk.dir in android-host/local.properties)
# and a JDK 17. Gradle itself installs the NDK, CMake and SDK platform the build names
# when the SDK's licences have been accepted (sdkmanager --licenses).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"

GRADLE_VERSION=8.7
GRADLE_SHA256=544c35d6bd849ae8a5ed0bcea39ba677dc40f49df7d1835561582da2009b961d

flavour=Ads build=Debug install=0 extra=()
for a in "$@"; do
  case "$a" in
    --noads) flavour=Noads ;;
    --release) build=Release ;;
    --install) install=1 ;;
    -P*) extra+=("$a") ;;
    *) echo "unknown argument: $a" >&2; exit 2 ;;
  esac
done

if [ -z "${ANDROID_HOME:-${ANDROID_SDK_ROOT:-}}" ] && ! grep -qs '^sdk.dir=' "$here/local.properties"; then
  echo "no Android SDK: set ANDROID_HOME (or write sdk.dir=... into $here/local.properties)" >&2
  exit 1
fi

gradle_cmd=""
if command -v gradle >/dev/null; then
  v="$(gradle --version 2>/dev/null | sed -n 's/^Gradle \([0-9][0-9.]*\).*/\1/p')"
  if [ -n "$v" ] && [ "$(printf '%s\n' "$GRADLE_VERSION" "$v" | sort -V | head -1)" = "$GRADLE_VERSION" ]; then
    gradle_cmd=gradle
  fi
fi
if [ -z "$gradle_cmd" ]; then
  cache="${XDG_CACHE_HOME:-$HOME/.cache}/wobblebee"
  home="$cache/gradle-$GRADLE_VERSION"
  if [ ! -x "$home/bin/gradle" ]; then
    mkdir -p "$cache"
    zip="$cache/gradle-$GRADLE_VERSION-bin.zip"
    curl -fL -o "$zip.part" "https://services.gradle.org/distributions/gradle-$GRADLE_VERSION-bin.zip"
    echo "$GRADLE_SHA256  $zip.part" | sha256sum -c - >/dev/null || { rm -f "$zip.part"; echo "Gradle download failed its checksum" >&2; exit 1; }
    mv "$zip.part" "$zip"
    (cd "$cache" && unzip -q -o "$zip")
  fi
  gradle_cmd="$home/bin/gradle"
fi

task="assemble${flavour}${build}"
# "${extra[@]}" of an empty array is an unbound variable to bash 3.2 (macOS) under set -u.
"$gradle_cmd" -p "$here" "$task" ${extra[@]+"${extra[@]}"}
lower="$(echo "$flavour" | tr 'A-Z' 'a-z')"
btype="$(echo "$build" | tr 'A-Z' 'a-z')"
apk="$(ls "$here/app/build/outputs/apk/$lower/$btype/"*.apk | head -1)"
echo "APK: $apk"
if [ "$install" = 1 ]; then
  adb install -r "$apk"
fi
