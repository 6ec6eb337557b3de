# Debian packages the build and the tests need; sourced by the other scripts.
# Installs what is missing, non-interactively, and nothing when all is there.
BRENMOOR_PACKAGES=(
  g++ cmake make pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  libsodium-dev qt6-base-dev qt6-qpa-plugins poppler-utils
  clang libclang-rt-14-dev
  dpkg-dev desktop-file-utils libxml2-utils shared-mime-info
  python3
  # The documents rendered as a clerk reads them: LibreOffice without the
  # desktop, and the Times New Roman metrics (Liberation Serif) that the
  # documents' layout and the preview count on.
  libreoffice-writer-nogui fonts-liberation2
  # The monospaced font the full LibreOffice brings (its data lacks the
  # fixed-pitch flag): the lists' columns must line up in that font too.
  fonts-noto-mono
)

brenmoor_install_packages() {
  local missing=()
  for package in "${BRENMOOR_PACKAGES[@]}" "$@"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
      missing+=("$package")
    fi
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=""
  [ "$(id -u)" -ne 0 ] && sudo="sudo"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null
}
