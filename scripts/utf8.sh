# Sourced first by every script: one locale whatever the caller's, or none. C.UTF-8 is in every
# Debian; without a UTF-8 locale xdotool drops the letters it cannot encode, Qt titles its
# windows in bytes no search matches, and apt, git and the compilers speak the caller's language.
export LANG=C.UTF-8 LC_ALL=C.UTF-8
unset LANGUAGE
