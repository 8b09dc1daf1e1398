#pragma once
// The editor's graphics object. Placeholder until the editor layer lands: it keeps the
// size and what the plug-in base needs from it.

class IPlugBase;

class IGraphics {
public:
  IGraphics(IPlugBase* plug, int width, int height, int fps = 0);
  virtual ~IGraphics();
  IGraphics(const IGraphics&) = delete;
  IGraphics& operator=(const IGraphics&) = delete;

  int Width() const { return mWidth; }
  int Height() const { return mHeight; }
  int FPS() const { return mFPS; }
  IPlugBase* GetPlug() const { return mPlug; }

  // Sets every control bound to paramIdx from the plug-in's value.
  void SetParameterFromPlug(int paramIdx, double value, bool normalized);
  // Makes the drawing surfaces.
  void PrepDraw();

private:
  IPlugBase* mPlug;
  int mWidth;
  int mHeight;
  int mFPS;
};
