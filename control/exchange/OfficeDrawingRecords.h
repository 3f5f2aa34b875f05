// The Office Drawing records and shape properties that Word and PowerPoint files carry, as the
// importers read them. Record types 0xF018-0xF117 are pictures (blips).
#pragma once
#include <cstdint>

enum : uint16_t {
    kMsoDggContainer = 0xF000,
    kMsoBstoreContainer = 0xF001,
    kMsoDgContainer = 0xF002,
    kMsoSpgrContainer = 0xF003,
    kMsoSpContainer = 0xF004,
    kMsoBse = 0xF007,
    kMsoSpgr = 0xF009,
    kMsoSp = 0xF00A,
    kMsoOpt = 0xF00B,
    kMsoClientTextbox = 0xF00D,
    kMsoAnchor = 0xF00E,
    kMsoChildAnchor = 0xF00F,
    kMsoClientAnchor = 0xF010,
    kMsoClientData = 0xF011,
    kMsoBlipFirst = 0xF018,
    kMsoPicEmf = 0xF01A,
    kMsoPicWmf = 0xF01B,
    kMsoPicPict = 0xF01C,
    kMsoPicJpeg = 0xF01D,
    kMsoPicPng = 0xF01E,
    kMsoPicDib = 0xF01F,
    kMsoBlipLast = 0xF117,
};

// Shape properties (the low 14 bits of a property id).
enum : uint16_t {
    kPropTextId = 128,
    kPropTextLeft = 129,  // the text's insets from the shape's sides, EMUs
    kPropTextTop = 130,
    kPropTextRight = 131,
    kPropTextBottom = 132,
    kPropWrapText = 133,  // 2: the text does not wrap
    kPropTextAnchor = 135,
    kPropWordArtText = 192,
    kPropWordArtBytes = 193,
    kPropWordArtFont = 197,
    kPropBlip = 260,
    kPropBlipName = 261,
    kPropTransparentColour = 263,
    kPropFillType = 384,
    kPropFillColour = 385,
    kPropFillBackColour = 387,
    kPropFillBlip = 390,
    kPropFillFlags = 447,
    kPropLineColour = 448,
    kPropLineWidth = 459,
    kPropLineDashing = 462,
    kPropLineStartArrow = 464,
    kPropLineEndArrow = 465,
    kPropLineFlags = 511,
    kPropShapeFlags = 831,
};
