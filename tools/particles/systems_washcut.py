"""Particle files of the wash-and-cut activity (read by make_particles.py).

"waterSplash" sits where the tap's water meets the fruit in the sink; it is shown only
while the water runs, so it emits without end.
"""
SYSTEMS = {
    # Water splashing off the fruit: little blue drops thrown up and falling back.
    "waterSplash": dict(
        texture="particles/dot.png", maxParticles=40, emissionRate=50, duration=-1,
        life=0.6, lifeVariance=0.2, speed=120, speedVariance=40, angle=90, angleVariance=60,
        gravityY=-500, sourceVarianceX=30, sourceVarianceY=4, startSize=12,
        startSizeVariance=4, endSize=6, startColor=(0.55, 0.85, 1, 1),
        startColorVariance=(0.05, 0.05, 0, 0), endColor=(0.8, 0.95, 1, 0),
        positionType="relative"),
}
