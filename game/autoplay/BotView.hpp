#pragma once

#include "flow/GameEvents.hpp"

#include <glm/glm.hpp>

#include <optional>
#include <string_view>
#include <vector>

namespace mirefell {

// What the bot reads of the game each frame: a copy, so its decisions are pure functions of plain data.
// It reads state to plan; it changes the game only through the input it pushes.

struct EnemyView {
    const void* id = nullptr;            // the enemy object, only compared
    glm::vec3 position{0.0f};            // foot point
    bool winsGame = false;               // killing it ends the game: the bot's last goal
    std::string_view title = "an enemy"; // how the bot's log lines name it
    bool staggered = false;
    bool attacking = false;   // an attack is winding up
    float attackTimer = 0.0f; // seconds until it resolves
    float health = 1.0f;
    float stopDistance = 1.5f;
    float attackRange = 3.0f;
    float speed = 3.0f;      // chase speed, units per second
    float aggroRange = 7.5f; // it chases (and so moves) only while the player is nearer
};

struct BotView {
    float dt = 0.0f;
    bool gameOver = false;
    bool victory = false;
    glm::vec3 player{0.0f}; // foot point
    float yaw = 90.0f;      // first-person camera, degrees (grows without wrapping)
    float pitch = 0.0f;
    float mouseSensitivity = 0.1f; // degrees the camera turns per unit of mouse motion
    bool invertMouseY = false;     // the player's invert_mouse_y: moving the mouse down looks up
    float health = 1.0f;
    bool swinging = false;
    bool swordUpgraded = false;
    std::vector<EnemyView> enemies; // live enemies of the loaded part of the dungeon
    std::optional<glm::vec3> chest; // the chest E opens, once its room has been loaded
    bool chestOpened = false;
    // What happened in this tick (kills, the chest): the bot's log reads these rather than guessing
    // from what vanished from the view.
    GameEvents events;
};

} // namespace mirefell
