#pragma once

// What the level flow of every level kind reports to the analytics hub: the start and the failure
// of a level as design events ("LevelStarted:LevelId:03", "LevelFailed:LevelId:03"), and a win
// through the hub's LevelCompleted. Nothing happens when the hub is not running (before consent,
// in tests without the first scene).

namespace BrimoSDKSlim {

void ReportLevelStarted(int level);
void ReportLevelWon();
void ReportLevelFailed(int level);

}  // namespace BrimoSDKSlim
