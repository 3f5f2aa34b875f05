# copy_prefix SOURCE TARGET: copies a Wine prefix. The system folders, which Wine only reads,
# become hard links where the file system allows them (a 700 MB prefix copies in a moment);
# the registry and everything else are real copies. Sourced, not run.
copy_prefix() {
  local from=$1 to=$2 d
  local system="drive_c/windows/system32 drive_c/windows/syswow64 drive_c/windows/winsxs"
  mkdir -p "$to" || return 1
  (cd "$from" && tar cf - $(for d in $system; do printf -- '--exclude=./%s ' "$d"; done) .) |
    (cd "$to" && tar xf -) || return 1
  for d in $system; do
    [ -d "$from/$d" ] || continue
    cp -al "$from/$d" "$to/$d" 2>/dev/null || { rm -rf "${to:?}/$d"; cp -a "$from/$d" "$to/$d"; } || return 1
  done
}
