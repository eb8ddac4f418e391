// The application profile the engine reads a few values from (section "Settings": "Owner",
// "CompanyName", "AltSel", ...). The application installs its INI-backed profile; tools and tests
// use the in-memory one, which starts empty so every lookup answers its default.
#pragma once

#include <map>
#include <string>
#include <string_view>

namespace vantre {

class AppSettings {
 public:
  virtual ~AppSettings() = default;
  // Texts are GBK, like every text inside the engine.
  virtual std::string GetString(std::string_view section, std::string_view key,
                                std::string_view fallback) const = 0;
  virtual int GetInt(std::string_view section, std::string_view key, int fallback) const = 0;
  virtual void SetString(std::string_view section, std::string_view key,
                         std::string_view value) = 0;
  virtual void SetInt(std::string_view section, std::string_view key, int value) = 0;
};

class MemorySettings : public AppSettings {
 public:
  std::string GetString(std::string_view section, std::string_view key,
                        std::string_view fallback) const override;
  int GetInt(std::string_view section, std::string_view key, int fallback) const override;
  void SetString(std::string_view section, std::string_view key, std::string_view value) override;
  void SetInt(std::string_view section, std::string_view key, int value) override;

 private:
  std::map<std::string, std::string, std::less<>> values_;
};

// The process's profile. Never null: a MemorySettings until the application installs its own.
AppSettings& Settings();
// Installs `settings` (not owned; it must outlive its use); null restores the built-in one.
void SetSettings(AppSettings* settings);

}  // namespace vantre
