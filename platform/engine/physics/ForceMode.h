#pragma once

// How Rigidbody::AddForce and AddTorque treat their vector (the mobile engines' values):
//   Force           a force over this physics step; heavier bodies change speed less
//   Acceleration    the same but ignoring mass
//   Impulse         an instant change of momentum; heavier bodies change speed less
//   VelocityChange  an instant change of velocity, ignoring mass

namespace engine {

enum class ForceMode : int { Force = 0, Impulse = 1, VelocityChange = 2, Acceleration = 5 };

}  // namespace engine
