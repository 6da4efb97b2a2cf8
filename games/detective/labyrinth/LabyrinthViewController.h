#pragma once

#include "engine/render/Sprite.h"

#include <cstdint>
#include <set>
#include <string>
#include <vector>

namespace engine {
class Touch;
}
class DrivingLabyrinthCondition;
class TimerView;

// The maze: the detectives at the entrance on the left, the thief beyond the exit on the right.
// The child steers the piece through by finger (it follows the finger and slides along walls), or
// on a desktop by the arrow keys or a game controller's pad. Walls are the maze picture's
// near-black opaque pixels.
class LabyrinthViewController : public engine::Sprite {
public:
    static constexpr const char* kPieceImage = "block.png";
    static constexpr const char* kTomImage = "Detektiv - Character - Tom.png";
    static constexpr const char* kAnnaImage = "Detektiv - Character - Anna.png";
    static constexpr const char* kFirstMaze = "DS3Labyrinth_easy_0.png";
    static constexpr int kMazesPerSize = 20;
    // How far a held key moves the piece each frame.
    static constexpr float kKeyStep = 4.0f;

    static LabyrinthViewController* create(DrivingLabyrinthCondition* condition);
    explicit LabyrinthViewController(DrivingLabyrinthCondition* condition) : m_condition(condition) {}
    ~LabyrinthViewController() override;
    bool init() override;
    void setVisible(bool visible) override;

    // The piece back at the entrance and a maze of the size drawn at random; false (with the file
    // named on the console) when its picture cannot be read.
    bool InitializeData();
    // Shows that maze picture and reads its walls; false when it cannot be read.
    bool SetLabyrinth(const std::string& file);
    void SetBackgroundCity(const std::string& image);
    void SetLabyrinthSizeDifficulty(int size) { m_size = size; }
    void SetEnemyImageName(const std::string& image);
    void SetPlayerTimeLeft(float seconds);
    // The maze picture of a size and number ("DS3Labyrinth_medium_7.png"); unknown sizes play easy.
    static std::string MazeFileName(int size, int number);

    // The maze's geometry in the view's units.
    bool IsWall(float x, float y) const;
    bool IsLineBlocked(const engine::Vec2& from, const engine::Vec2& to) const;
    bool Collides(const engine::Vec2& target) const;
    bool IsHorizontallyBlocked(const engine::Vec2& target) const;
    bool IsVerticallyBlocked(const engine::Vec2& target) const;
    // Moves the piece towards the target as far as the walls let it; past the exit solves the maze.
    void MovePieceTo(const engine::Vec2& target);
    float GetMazeScale() const { return m_scale; }
    float GetLeftMargin() const { return m_margin; }
    float GetMazeRightEdge() const;

    void update(float dt) override;
    bool onTouchBegan(engine::Touch* touch);
    void onTouchMoved(engine::Touch* touch);
    void onTouchEnded(engine::Touch* touch);
    void KeyChanged(int keyCode, bool down);

    engine::Sprite* GetPiece() const { return m_piece; }
    engine::Sprite* GetMaze() const { return m_maze; }
    engine::Sprite* GetCity() const { return m_city; }
    TimerView* GetTimerView() const { return m_timer; }
    const std::string& GetMazeFile() const { return m_mazeFile; }
    bool IsSolved() const { return m_solved; }
    bool IsDragging() const { return m_dragging; }
    bool IsFollowing() const { return m_following; }

private:
    void Layout();
    void ResetPiece();
    float PieceHalfWidth() const;
    bool AnyWallIn(float x0, float x1, float y0, float y1) const;
    engine::Vec2 KeyDirection() const;

    DrivingLabyrinthCondition* m_condition;
    engine::Sprite* m_city = nullptr;
    engine::Sprite* m_maze = nullptr;
    engine::Sprite* m_piece = nullptr;
    engine::Sprite* m_tom = nullptr;
    engine::Sprite* m_anna = nullptr;
    engine::Sprite* m_enemy = nullptr;
    TimerView* m_timer = nullptr;
    std::string m_mazeFile;
    std::vector<std::uint8_t> m_pixels;
    int m_pixelWidth = 0;
    int m_pixelHeight = 0;
    int m_size = 0;
    float m_scale = 1.0f;
    float m_margin = 0.0f;
    engine::Vec2 m_finger;
    int m_touchId = -1;
    bool m_dragging = false;
    bool m_following = false;
    bool m_solved = false;
    std::set<int> m_keysDown;
};
