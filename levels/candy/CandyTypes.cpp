/*
 * Registers the candy level's component types in one call, the authoring helper among them. Going
 * through RegisterGameType matters for a class that carries an executionOrder marker, as its order
 * is set just before the type is registered.
 */
#include "levels/candy/CandyTypes.h"

#include "gamekit/ExecutionOrder.h"
#include "levels/candy/Candy.h"
#include "levels/candy/CandyEditor.h"
#include "levels/candy/CandyGuide.h"
#include "levels/candy/CandyParticles.h"
#include "levels/candy/CandyPatch.h"
#include "levels/candy/CanvasManager.h"
#include "levels/candy/GameManager.h"
#include "levels/candy/LevelEnd.h"
#include "levels/candy/LevelManager.h"
#include "levels/candy/LoosePiece.h"
#include "levels/candy/NeedleCursor.h"
#include "levels/candy/PiecesLeftRing.h"

void RegisterCandyTypes() {
    RegisterGameType<Candy>();
    RegisterGameType<CandyEditor>();
    RegisterGameType<CandyGuide>();
    RegisterGameType<CandyParticles>();
    RegisterGameType<CandyPatch>();
    // These three live in the Candy_ namespace and need the qualifier; the other types are global.
    RegisterGameType<Candy_::CanvasManager>();
    RegisterGameType<Candy_::GameManager>();
    RegisterGameType<Candy_::LevelManager>();
    RegisterGameType<LevelEnd>();
    RegisterGameType<LoosePiece>();
    RegisterGameType<NeedleCursor>();
    RegisterGameType<PiecesLeftRing>();
}
