// The antenna design screens of the main menu.
#pragma once

namespace tovek {

void ExtendedDoubleZepp();    // 0
void ThreeHalfWaves();        // 1
void W8JKArray();             // 2
void ZLSpecial();             // 3
void BobtailCurtain();        // 4
void BruceArray();            // 5
void SterbaCurtain();         // 6
void DipoleCurtain2x2();      // 7
void TwoElementQuad();        // 8
void LogPeriodicYagi5();      // 9
void W2PVYagi();              // 10
void ShortYagi3();            // 11
void HorizontalRhombic();     // 12
void LinearLoadedVertical();  // 13

}  // namespace tovek
