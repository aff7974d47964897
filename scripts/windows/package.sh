#!/bin/bash
# Gathers the folder players get: both programs (stripped), the data folder,
# the read-me and the licences of the libraries linked into the programs.
#
#   scripts/windows/package.sh CROSS_BUILD DATA_DIR LIBRARY_PREFIX FOLDER
set -eu
root=$(cd "$(dirname "$0")/../.." && pwd)
cross=$1
data=$2
libraries=$3
folder=$4
source "$root/scripts/cross_build.sh"

rm -rf "$folder"
mkdir -p "$folder/licences"
for program in Vesk_Mirel Vesk_Mirel_full; do
  x86_64-w64-mingw32-strip -o "$folder/$program.exe" "$cross/$program.exe"
done
copy_game_data "$data" "$folder/data"
# Windows' own editors want CR LF line ends.
sed 's/$/\r/' "$root/windows/README.txt" > "$folder/README.txt"
# Each library's Debian copyright file, kept with its build.
for licence in "$libraries"/share/licences/*.txt; do
  sed 's/$/\r/' "$licence" > "$folder/licences/$(basename "$licence")"
done

# Nothing beyond Windows' own libraries may be needed.
imports=$(x86_64-w64-mingw32-objdump -p "$folder/Vesk_Mirel.exe" | sed -n 's/^\s*DLL Name: //p')
for dll in $imports; do
  case $(echo "$dll" | tr 'A-Z' 'a-z') in
    advapi32.dll|cfgmgr32.dll|gdi32.dll|imm32.dll|kernel32.dll|msvcrt.dll|ole32.dll|oleaut32.dll|\
    setupapi.dll|shell32.dll|user32.dll|version.dll|winmm.dll|api-ms-win-*) ;;
    *) echo "package: Vesk_Mirel.exe needs $dll, which Windows does not have" >&2; exit 1 ;;
  esac
done
