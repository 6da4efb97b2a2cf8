/*
 * Fills a story with the built-in look, sounds, props and stations of its package. Apply picks one
 * of two sets by the package number; each set assigns its single values directly and then turns
 * two constant tables into props and stations. Single values replace what the story held, whereas
 * table rows are added behind existing entries, so a second call would duplicate them. It has to
 * run after package is known and before the prop shares are calculated.
 */
#include "content/StoryPackageDefaults.h"

#include "content/StoryData.h"

#include <utility>

namespace {

// Rows are filled by order in braces, so the fields must stay in step with the tables in ApplyPark
// and ApplyDetective. Neighbouring text fields share a type, so two swapped values would still
// compile.
struct StationTable {
    int position;
    const char* locaName;
    int x;
    int y;
    int rfidTag;
    const char* button;
    const char* selectedButton;
    const char* locationIcon;
    const char* locationIconBlackWhite;
    const char* triggerIcon;
    engine::Color3B color;
};

struct PropTable {
    const char* image;
    // A relative weight, not a percentage: its share is its ratio to the sum of all weights in the
    // story.
    int weight;
};

// Taking the array by reference lets the compiler deduce N, so a row added to a table needs no
// count elsewhere. Points go behind those read from XML, which StoryData::GetActionPoint therefore
// finds first.
template <size_t N> void AppendStations(StoryData& story, const StationTable (&stations)[N]) {
    for (const StationTable& row : stations) {
        auto point = std::make_unique<ActionPoint>();
        point->position = static_cast<RailroadTriggerPosition>(row.position);
        point->locaName = row.locaName;
        point->x = row.x;
        point->y = row.y;
        point->rfidTag = row.rfidTag;
        point->buttonImage = row.button;
        point->selectedButtonImage = row.selectedButton;
        point->locationIcon = row.locationIcon;
        point->locationIconBlackWhite = row.locationIconBlackWhite;
        point->triggerIcon = row.triggerIcon;
        point->color = row.color;
        story.actionPoints.push_back(std::move(point));
    }
}

// Leaves cumulativePropability alone; StoryData::CalculatePropSpawnPropabilities fills it in
// afterwards, over parsed and built-in props together.
template <size_t N> void AppendProps(StoryData& story, const PropTable (&props)[N]) {
    for (const PropTable& row : props) {
        auto prop = std::make_unique<PropObjectData>();
        prop->image = row.image;
        prop->spawnPropability = row.weight;
        story.props.push_back(std::move(prop));
    }
}

// Overwrites all six fields of the loco, including those read from XML. StoryData reads no XML
// node for the two sounds, so they get their values here. The texts all have the same type, so the
// compiler will not notice a wrong order.
void SetLoco(StoryData::Loco& loco, const char* name, const char* button, const char* inactive,
             const char* slow, const char* fast, const char* cabin) {
    loco.name = name;
    loco.button = button;
    loco.buttonInactive = inactive;
    loco.slowSound = slow;
    loco.fastSound = fast;
    loco.driverCabin = cabin;
}

} // namespace

void StoryPackageDefaults::Apply(StoryData& story) {
    // Any package other than 1 gets the park values, including the initial 0 of a story whose file
    // could not be read.
    if (story.package == 1) {
        ApplyDetective(story);
    } else {
        ApplyPark(story);
    }
}

void StoryPackageDefaults::ApplyPark(StoryData& story) {
    story.worldColor = engine::Color3B(229, 99, 21);
    story.nameBox = "box_name_orange.png";
    story.profileBox = "box_profil_orange.png";
    story.isDetective = false;
    story.storyBackground = "Fun Park - BG - Eingang.png";
    story.secondBackground = "Funpark Hintergrund - Gleis Norma.png";
    story.resultBackground = "Funpark Hintergrund - Gleis Norma.png";
    story.buttonActive = "btn_zaridevazu_normal.png";
    story.buttonInactive = "btn_zaridevazu_selected.png";
    SetLoco(story.locos[0], "Norma", "btn_Norma_normal.png", "btn_Norma_selected.png", "Zug Sound_ohne.mp3",
            "Zug Sound_ohne_schneller.mp3", "Fahrt- Cockpit- Norma test.png");
    SetLoco(story.locos[1], "Speedy", "btn_Speedy_normal.png", "btn_Speedy_selected.png",
            "Zug Sound_ohne.mp3", "Zug Sound_ohne_schneller.mp3", "Fahrt- Cockpit- speedy test.png");
    SetLoco(story.locos[2], "Schnecki", "btn_Schnecky_normal.png", "btn_Schnecky_selected.png",
            "Zug Sound_ohne.mp3", "Zug Sound_ohne_schneller.mp3", "Fahrt- Cockpit- Schnecki test.png");
    story.drivingBackground = "Park-Fahrt-BG.png";
    story.drivingAmbienceSound = "Parksound_mit.mp3";
    story.railMainPart = "railroad_main_track.png";
    story.railTrackBackground = "railroad_part_main.png";
    story.railTrackOverlay = "railroad_part_overlay.png";
    // These limits replace those read from XML and play no part in the cumulative shares, which
    // come from the weights alone.
    story.propMinSpawnPropability = 30;
    story.propMaxSpawnPropability = 60;
    // Seventeen props of weight 1: with no props from XML, each has a share of 1/17, about 0.059.
    static const PropTable props[] = {
        {"Fahrt- Ballon.png", 1},        {"Fahrt- Bank.png", 1},          {"Fahrt- Baum1.png", 1},
        {"Fahrt- Baum2.png", 1},         {"Fahrt- Buden.png", 1},         {"Fahrt- Grass1.png", 1},
        {"Fahrt- Grass2.png", 1},        {"Fahrt- Grass3.png", 1},        {"Fahrt- Person Frau 2.png", 1},
        {"Fahrt- Person Frau.png", 1},   {"Fahrt- Person Kind 2.png", 1}, {"Fahrt- Person Kind.png", 1},
        {"Fahrt- Person Mann 2.png", 1}, {"Fahrt- Person Mann.png", 1},   {"Fahrt- Person Opa.png", 1},
        {"Fahrt- Popcorn.png", 1},       {"Fahrt- Strauch.png", 1}};
    AppendProps(story, props);
    // Positions 0 to 2 are the ones that targets 101 to 103 resolve to in
    // StoryDataProvider::GenerateRandomNumbers; 3 and 4 lie outside that loop. Each rfidTag here
    // is the position plus 1.
    static const StationTable stations[] = {
        {0, "entrance", 720, 514, 1, "btn_FunparkEingang_normal.png", "btn_FunparkEingang_selected.png",
         "location_icon_funpark.png", "location_icon_funpark_sw.png", "railroad_trigger_icon_0.png",
         engine::Color3B(250, 224, 20)},
        {1, "rocket", 185, 522, 2, "btn_Raketenkarussell_normal.png", "btn_Raketenkarussell_selected.png",
         "location_icon_karussell.png", "location_icon_karussell_sw.png", "railroad_trigger_icon_1.png",
         engine::Color3B(18, 51, 217)},
        {2, "big_wheel", 520, 98, 3, "btn_Windrad_normal.png", "btn_Windrad_selected.png",
         "location_icon_windrad.png", "location_icon_windrad_sw.png", "railroad_trigger_icon_2.png",
         engine::Color3B(217, 37, 0)},
        {3, "rollercoaster", 330, 265, 4, "btn_rollercoaster.png", "btn_rollercoaster.png",
         "location_icon_rollercoaster.png", "location_icon_rollercoaster_sw.png",
         "railroad_trigger_icon_3.png", engine::Color3B(0, 195, 7)},
        {4, "ghost_train", 520, 365, 5, "btn_ghost_train.png", "btn_ghost_train.png",
         "location_icon_geisterbahn.png", "location_icon_geisterbahn_sw.png", "railroad_trigger_icon_4.png",
         engine::Color3B(154, 1, 185)}};
    AppendStations(story, stations);
}

void StoryPackageDefaults::ApplyDetective(StoryData& story) {
    story.worldColor = engine::Color3B(46, 126, 161);
    story.nameBox = "box_name_blau.png";
    story.profileBox = "box_profil_blau.png";
    // Goes with package 1, the value that leads here; ApplyPark clears it.
    story.isDetective = true;
    story.storyBackground = "Detektiv-BG Stadt Koeln.png";
    story.secondBackground = "Detektiv-BG Bahnsteig+Zug.png";
    story.resultBackground = "Detektiv-BG Bahnsteig+Zug.png";
    story.buttonActive = "btn_TomAnna_normal.png";
    story.buttonInactive = "btn_TomAnna_selected.png";
    SetLoco(story.locos[0], "IC", "btn_ic_normal.png", "btn_ic_selected.png", "Zug Sound_ohne.mp3",
            "Zug Sound_ohne_schneller.mp3", "Detektiv-Fahrt-Cockpit-IC.png");
    SetLoco(story.locos[1], "ICE", "btn_ice_normal.png", "btn_ice_selected.png", "ice_sound_slow.mp3",
            "ice_sound.mp3", "Detektiv-Fahrt-Cockpit-ICE.png");
    SetLoco(story.locos[2], "RE", "btn_re_normal.png", "btn_re_selected.png", "taurus_slow.mp3", "taurus.mp3",
            "Detektiv-Fahrt-Cockpit-RE.png");
    story.drivingBackground = "Detektiv-Fahrt-BG.png";
    story.drivingAmbienceSound = "";
    story.railMainPart = "Detektiv-Fahrt-Schienen.png";
    story.railTrackBackground = "Detektiv-Fahrt-Weiche.png";
    story.railTrackOverlay = "Detektiv-Fahrt-overlay.png";
    story.propMinSpawnPropability = 150;
    story.propMaxSpawnPropability = 400;
    // The weights add up to 16, so without props from XML each Haus picture has a share of 4/16,
    // or 0.25. In table order the cumulative values are 0.0625, 0.125, 0.375, 0.625, 0.6875,
    // 0.875, 0.9375 and 1.
    static const PropTable props[] = {{"Detektiv-Fahrt-Busch1.png", 1}, {"Detektiv-Fahrt-Busch2.png", 1},
                                      {"Detektiv-Fahrt-Haus1.png", 4},  {"Detektiv-Fahrt-Haus2.png", 4},
                                      {"Detektiv-Fahrt-Kuehe.png", 1},  {"Detektiv-Fahrt-Muehle.png", 3},
                                      {"Detektiv-Fahrt-Rehe.png", 1},   {"Detektiv-Fahrt-Trecker.png", 1}};
    AppendProps(story, props);
    // Positions 0 to 4 are the same as in the park table, which works because Apply gives a story
    // only one of the two. The rfidTag values are position plus 17, so 17 to 21 do not overlap the
    // park's 1 to 5.
    static const StationTable stations[] = {
        {0, "koeln", 560, 160, 17, "btn_Koeln_normal.png", "", "location_icon_koeln.png",
         "location_icon_koeln_sw.png", "", engine::Color3B(0, 0, 255)},
        {1, "berlin", 334, 513, 18, "btn_Berlin_normal.png", "", "location_icon_berlin.png",
         "location_icon_berlin_sw.png", "", engine::Color3B(0, 255, 0)},
        {2, "muenchen", 865, 402, 19, "btn_Muenchen_normal.png", "", "location_icon_muenchen.png",
         "location_icon_muenchen_sw.png", "", engine::Color3B(255, 0, 0)},
        {3, "salzburg", 533, 513, 20, "btn_salzburg_normal.png", "", "location_icon_salzburg.png",
         "location_icon_salzburg_sw.png", "", engine::Color3B(255, 127, 0)},
        {4, "wien", 720, 639, 21, "btn_wien_normal.png", "", "location_icon_wien.png",
         "location_icon_wien_sw.png", "", engine::Color3B(255, 0, 255)}};
    AppendStations(story, stations);
}
