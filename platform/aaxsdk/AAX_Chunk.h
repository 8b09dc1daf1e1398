#pragma once
// The plug-in chunk record: a 56-byte header followed by fSize bytes of data. The host
// allocates it (header plus the size the plug-in announced) and fills the identifiers.

#include <cstddef>
#include <cstdint>

#include "platform/aaxsdk/AAX.h"

struct AAX_SPlugInChunkHeader {
  int32_t fSize;  // bytes of data after the header
  int32_t fVersion;
  AAX_CTypeID fManufacturerID;
  AAX_CTypeID fProductID;
  AAX_CTypeID fPlugInID;
  AAX_CTypeID fChunkID;
  unsigned char fName[32];
};
using AAX_SPlugInChunk = AAX_SPlugInChunkHeader;

inline constexpr size_t kAAXChunkHeaderSize = 56;
static_assert(sizeof(AAX_SPlugInChunkHeader) == kAAXChunkHeaderSize);
static_assert(offsetof(AAX_SPlugInChunkHeader, fSize) == 0);

inline unsigned char* AAX_ChunkData(AAX_SPlugInChunk* chunk)
{
  return reinterpret_cast<unsigned char*>(chunk) + kAAXChunkHeaderSize;
}

inline const unsigned char* AAX_ChunkData(const AAX_SPlugInChunk* chunk)
{
  return reinterpret_cast<const unsigned char*>(chunk) + kAAXChunkHeaderSize;
}

// The data size a record announces, negative sizes counting as none.
inline int32_t AAX_ChunkDataSize(const AAX_SPlugInChunk* chunk)
{
  return chunk->fSize > 0 ? chunk->fSize : 0;
}
