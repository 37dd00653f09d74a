#pragma once
#include <cstdint>
#include <memory>
#include <string>

class BitmapFont;
class DrawContext;

// A server announcement that a boss has appeared, read apart: "<five characters><boss> vừa xuất hiện tại
// <map> khu vực <zone>". The assistant's overlay lists the latest ones with their age.
class BossNotice {
  public:
    // Reads the names out of the text and notes the time; a text of another form leaves them empty.
    explicit BossNotice(const std::string& text);
    // The notice of the text; none when the text is under five characters or has fewer than three parts.
    static std::shared_ptr<BossNotice> parse(const std::string& text);

    std::string bossName, mapName;
    // Index in the server's map names; -1 while the table has no such name.
    int32_t mapId = -1;
    // SysUtil::nowMillis when the notice was made.
    int64_t seenAt = 0;

    // "boss - map [id] - 59s trước <<<": the age in seconds below a minute, else in whole minutes.
    std::string rowText() const;
    // Yellow; red on the boss's map; bold red when a character there has exactly the boss's name.
    std::shared_ptr<BitmapFont> rowFont() const;
    void paint(DrawContext& g, int32_t x, int32_t y, int32_t align) const;

  private:
    bool isWellFormed_ = false;
};
