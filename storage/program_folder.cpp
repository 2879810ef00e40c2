/*
 * Gives the core a Windows-1251 path for a folder that the file system names in UTF-8. The
 * normalized path is converted directly where possible; otherwise a symbolic link is pointed at
 * the folder and the link's own path is converted.
 */
#include "storage/program_folder.h"

#include <filesystem>
#include <system_error>

#include "text/cp1251.h"

namespace tovrask {
namespace {

namespace fs = std::filesystem;

// Points the link at `target`, replacing an older link in one step.
bool PointLinkAt(const fs::path& link, const fs::path& target) {
  std::error_code failure;
  if (fs::is_symlink(link, failure) && fs::read_symlink(link, failure) == target) return true;
  fs::path fresh = link;
  fresh += ".new";
  // A leftover at the side name would make the creation fail, so it goes first. The rename then
  // swaps the links without a moment in which `link` is absent.
  fs::remove(fresh, failure);
  fs::create_directory_symlink(target, fresh, failure);
  if (failure) return false;
  fs::rename(fresh, link, failure);
  if (!failure) return true;
  fs::remove(fresh, failure);
  return false;
}

}  // namespace

std::string WithFinalSlash(std::string folder) {
  if (folder.empty() || folder.back() != '/') folder += '/';
  return folder;
}

std::optional<std::string> CoreFolderName(const std::string& folder, const std::string& link) {
  std::error_code failure;
  fs::path absolute = fs::absolute(fs::path(folder), failure).lexically_normal();
  if (failure) return std::nullopt;
  std::string path = absolute.string();
  if (path.size() > 1 && path.back() == '/') path.pop_back();  // "dir/" normalizes so
  if (auto direct = Utf8ToCp1251(WithFinalSlash(path))) return direct;
  if (link.empty() || !fs::is_directory(path, failure) || !PointLinkAt(link, path)) {
    return std::nullopt;
  }
  return Utf8ToCp1251(WithFinalSlash(link));
}

}  // namespace tovrask
