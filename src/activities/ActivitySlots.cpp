/*
 * Holds one constant row of frame settings per activity and hands out references into that table
 * by activity number. The rows stand in number order without gaps, so a lookup is plain indexing;
 * a new row has to keep that order, and the table size and the range test must grow with it.
 */
#include "activities/ActivitySlots.h"

#include "engine/log.h"

namespace {
using A = ActivitySlots::AdSetup;
using engine::Vec2;

// number, scene file, highlight, next, photo, home pointer, ad set-up, scene at init,
// home, next, photo, sound button
const ActivitySlots kSlots[10] = {
    {1, "awake.csb", 1, 2, "capture.png", 2, A::AtInit, true, {850, 576}, {920, 488}, {920, 574}, {850, 485}},
    {2, "shopping.csb", 2, 3, "capture.png", 2, A::AtInit, true, {40, 40}, {253, 40}, {180, 40}, {110, 40}},
    {3, "spaAndMakeUp.csb", 3, 4, "camera.png", 0, A::AtEnter, false, {911, 590}, {911, 520}, {911, 450}, {911, 370}},
    {4, "dressUp.csb", -1, 5, "camera.png", 0, A::BannerAtInitExitAtEnter, false, {40, 40}, {260, 40}, {180, 40},
     {110, 40}},
    {5, "washAndCuttingFood.csb", 4, 6, "camera.png", 0, A::AtEnter, false, {911, 590}, {911, 520}, {911, 450},
     {911, 380}},
    {6, "sandwichMaking.csb", 5, 7, "camera.png", 0, A::AtEnter, false, {911, 590}, {911, 520}, {911, 450}, {911, 380}},
    {7, "juiceMaking.csb", 6, 8, "camera.png", 0, A::AtEnter, false, {911, 590}, {911, 520}, {911, 450}, {911, 380}},
    {8, "cleaning.csb", 7, 9, "camera.png", 0, A::AtEnter, false, {911, 570}, {850, 510}, {850, 570}, {911, 510}},
    {9, "eating.csb", 8, 10, "camera.png", 0, A::AtEnter, false, {126, 40.5f}, {902, 40.5f}, {814, 40.5f},
     {41.5f, 40.5f}},
    {10, "dishWashing.csb", 9, 0, "camera.png", 0, A::AtEnter, false, {41, 580}, {305, 580}, {190, 580}, {109, 580}},
};
}  // namespace

const ActivitySlots& activitySlots(int number) {
    // Numbers start at 1 and rows at 0, so activity 8 reads kSlots[7]. A number outside 1 to 10,
    // such as 0 or 11, is logged and gets row 0, so the caller still receives a valid row.
    if (number < 1 || number > 10) {
        WB_LOGW("activities", "no activity %d; using the first one's slots", number);
        return kSlots[0];
    }
    return kSlots[number - 1];
}
