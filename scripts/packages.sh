# Sourced by the other scripts: what they need of Debian, and how they get it.

build_packages=(cmake g++ ninja-build libcli11-dev liblua5.4-dev nlohmann-json3-dev zlib1g-dev)

# Installs those of the named packages that are missing. All its output goes to standard error.
install_missing() {
  local package missing=() as_root=()
  for package; do
    dpkg-query -W -f '${db:Status-Status}\n' "$package" 2>/dev/null | grep -qx installed ||
      missing+=("$package")
  done
  ((${#missing[@]} > 0)) || return 0

  echo "Installing ${missing[*]}"
  ((EUID == 0)) || as_root=(sudo)
  "${as_root[@]}" apt-get update -qq &&
    "${as_root[@]}" env DEBIAN_FRONTEND=noninteractive \
      apt-get install -qq --no-install-recommends "${missing[@]}"
} >&2
