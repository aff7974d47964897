#!/bin/bash
# Fails, naming each file, when a C++ file of the tree is not laid out as
# clang-format lays it with the tree's .clang-format (HACKING.md, "Code
# style"); `clang-format -i FILE` puts one right. Run by the test command
# (the test `code_format`).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
files=()
while IFS= read -r -d '' file; do files+=("$file"); done \
  < <(git ls-files -z '*.cpp' '*.h')
[ "${#files[@]}" -gt 0 ] || { echo "no C++ files found under $root" >&2; exit 1; }
unformatted=()
for file in "${files[@]}"; do
  clang-format --dry-run --Werror "$file" > /dev/null 2>&1 || unformatted+=("$file")
done
if [ "${#unformatted[@]}" -gt 0 ]; then
  echo "not laid out as clang-format lays it (clang-format -i FILE):" >&2
  printf '  %s\n' "${unformatted[@]}" >&2
  exit 1
fi
echo "${#files[@]} files laid out as clang-format lays them"
